#pragma once
#include <QDialog>

class EnvioRedmine;
class PainelAnexos;
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the task and ticket windows share: title, description, attachments, the picture check box, the screen
// path, "Enviar Tarefa Redmine" and "Fechar", and the opening steps run once the window is up.
class JanelaEnvioRedmine : public QDialog
{
    Q_OBJECT
public:
    void enviar();

protected:
    explicit JanelaEnvioRedmine(QWidget* parent);

    // Lays the window out: `acima` (the window's own controls), then title and description, attachments and the
    // footer. Called by the subclass once its logic exists.
    void montar(EnvioRedmine& envio, QWidget* acima, const QString& legendaImagem);
    // The opening steps, after the window is shown (pop-ups then have a parent on the screen).
    virtual void abrir() = 0;
    // After a sending that created the item.
    virtual void aposCriar() {}
    // Shows the item's title, description and attachments, with sending enabled while it is prepared.
    void mostrarEnvio();
    // Hands the typed title, description and picture choice to the logic.
    void lerCampos();

    void showEvent(QShowEvent* evento) override;

    QLineEdit* m_titulo = nullptr;
    QPlainTextEdit* m_descricao = nullptr;

private:
    void mostrarEstado();

    EnvioRedmine* m_envio = nullptr;
    bool m_aberta = false;
    PainelAnexos* m_anexos = nullptr;
    QCheckBox* m_imagemTela = nullptr;
    QPushButton* m_enviar = nullptr;
};
