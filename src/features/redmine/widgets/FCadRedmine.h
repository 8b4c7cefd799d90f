#pragma once
#include "features/redmine/CadastroTicket.h"
#include "features/redmine/widgets/JanelaEnvioRedmine.h"

#include <memory>

class QLineEdit;

// "Cadastro de Ticket": a user of the installation files a ticket. The logic is CadastroTicket.
class TfrmCadRedmine : public JanelaEnvioRedmine
{
    Q_OBJECT
public:
    TfrmCadRedmine(const ConfiguracaoRedmine& configuracao, Connection* acesso, const QString& codEmpresa,
                   const QString& usuario, QWidget* chamadora, const QString& caminhoTela,
                   const VersaoSistema& versao, QWidget* parent = nullptr);

    CadastroTicket& ticket() { return *m_ticket; }

    // On showing: the requester, and "Dados Solicitante" at once when his name or e-mail is missing.
    void abrir() override;
    // "Atualizar Cadastro": the pop-up "Dados Solicitante", modal.
    void atualizarCadastro();

private:
    bool validarEmail(QWidget* pai, const QString& email);
    void mostrar();

    std::unique_ptr<CadastroTicket> m_ticket;
    QLineEdit *m_nome, *m_email;
};
