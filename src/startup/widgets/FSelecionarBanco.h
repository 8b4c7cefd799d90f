#pragma once
#include <QDialog>

class ModeloSelecionarBanco;
class QComboBox;
class QPushButton;

// "Selecionar empresa": the directory's databases in a choice-only list, the first preselected; "Entrar" takes
// the chosen one into the model, "Cancelar" (or closing) leaves it.
class TfrmSelecionarBanco : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelecionarBanco(ModeloSelecionarBanco& modelo, QWidget* parent = nullptr);

    QComboBox* cbSelecionarEmpresa() const { return m_cbSelecionarEmpresa; }
    QPushButton* btEntrar() const { return m_btEntrar; }
    QPushButton* btCancelar() const { return m_btCancelar; }

private:
    ModeloSelecionarBanco& m_modelo;
    QComboBox* m_cbSelecionarEmpresa;
    QPushButton* m_btEntrar;
    QPushButton* m_btCancelar;
};

// The dialog the program installs (instalarDialogoSelecionarBanco): shows it modally, centred on the screen.
bool executarSelecionarBanco(ModeloSelecionarBanco& modelo);
