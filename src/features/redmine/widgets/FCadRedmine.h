#pragma once
#include "features/redmine/CadastroTicket.h"

#include <QDialog>
#include <memory>

class PainelAnexos;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Cadastro de Ticket": a user of the installation files a ticket. The logic is CadastroTicket.
class TfrmCadRedmine : public QDialog
{
    Q_OBJECT
public:
    TfrmCadRedmine(const ConfiguracaoRedmine& configuracao, Connection* acesso, const QString& codEmpresa,
                   const QString& usuario, QWidget* chamadora, const QString& caminhoTela,
                   const VersaoSistema& versao, QWidget* parent = nullptr);

    CadastroTicket& ticket() { return *m_ticket; }

    // On showing: the requester, and "Dados Solicitante" at once when his name or e-mail is missing.
    void abrir();
    // "Atualizar Cadastro": the pop-up "Dados Solicitante", modal.
    void atualizarCadastro();
    void enviar();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    bool validarEmail(QWidget* pai, const QString& email);
    void mostrar();

    std::unique_ptr<CadastroTicket> m_ticket;
    bool m_aberta = false;
    QLineEdit *m_nome, *m_email, *m_titulo, *m_caminho;
    QPlainTextEdit* m_descricao;
    PainelAnexos* m_anexos;
    QCheckBox* m_imagemTela;
    QPushButton* m_enviar;
};
