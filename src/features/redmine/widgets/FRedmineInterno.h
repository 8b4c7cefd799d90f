#pragma once
#include "features/redmine/TarefaRedmineInterno.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class PainelAnexos;

// "Enviar Tarefa Redmine": the support employee's task form. The logic is TarefaRedmineInterno; this window only
// shows its lists and state and hands it what is typed.
class TfrmRedmineInterno : public QDialog
{
    Q_OBJECT
public:
    // `chamadora` is the calling screen: its window is pictured and its name and path go into the description.
    TfrmRedmineInterno(const ConfiguracaoRedmine& configuracao, const AmbienteBanco& banco, QWidget* chamadora,
                       const QString& caminhoTela, QWidget* parent = nullptr);

    TarefaRedmineInterno& tarefa() { return *m_tarefa; }

    // The opening steps (lists, or the login pop-up when there is no key); errors go to the default error box.
    void abrir();
    // "Alterar Usuário": the "Login Redmine" pop-up, modal.
    void alterarUsuario();
    void enviar();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void mostrarTarefa();
    void lerCampos();
    void habilitarEnvio(bool habilitado);

    std::unique_ptr<TarefaRedmineInterno> m_tarefa;
    bool m_aberta = false;
    QComboBox *m_projeto, *m_tipo, *m_situacao, *m_prioridade, *m_atribuido;
    QLineEdit *m_usuario, *m_ticket, *m_titulo, *m_caminho;
    QPlainTextEdit* m_descricao;
    PainelAnexos* m_anexos;
    QCheckBox* m_imagemTela;
    QPushButton* m_enviar;
};
