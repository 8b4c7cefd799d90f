#pragma once
#include "features/redmine/ConfiguracaoRedmine.h"
#include "features/redmine/EnvioRedmine.h"
#include "features/redmine/ServicosFabricante.h"

#include <QString>

class Connection;

// Who files a ticket: the installation's user as the access data knows him, and his tracker user when the maker
// knows exactly one with his e-mail.
struct Solicitante
{
    QString nomeCompleto, email;
    int usuarioRedmine = 0;
    bool emailValidado = false;
};

// The logic of "Cadastro de Ticket": a user of the installation files a ticket under the system's fixed tracker
// account, identified by name and e-mail (validated by a code sent to it).
class CadastroTicket : public EnvioRedmine
{
public:
    // The fixed tracker key of the system.
    static const QString ChaveSistema;

    // `acesso` holds the access data's USUARIOS; `caminhoImagem` the picture saved when the screen was created.
    CadastroTicket(const ConfiguracaoRedmine& configuracao, Connection* acesso, const QString& codEmpresa,
                   const QString& usuario, const OrigemTela& origem, const VersaoSistema& versao,
                   const QString& caminhoImagem);

    // On showing: reads the requester and prepares a ticket. True when "Dados Solicitante" must open at once
    // (name or e-mail missing).
    bool mostrar();

    Solicitante solicitante;
    // What "Dados Solicitante" opens with: the e-mail and the full name split at its first blank.
    QString nomePopup() const;
    QString sobrenomePopup() const;

    enum class Passo { Ficar, ValidarEmail, Fechar };
    // "Gravar Dados Solicitante": Ficar after a failure (message shown), ValidarEmail when a code was sent,
    // Fechar when the data was saved.
    Passo gravarSolicitante(const QString& nome, const QString& sobrenome, const QString& email);
    // "Validar Email": true when the code was accepted and the data saved (both pop-ups close).
    bool validarEmail(const QString& codigo);

    void prepararNovoTicket();

protected:
    QString validacao() const override;
    QString descricaoEnviada(bool comImagem) const override;
    ExtrasIssue extras() const override;

private:
    void lerSolicitante();
    void gravarValidado();

    ConfiguracaoRedmine m_configuracao;
    Connection* m_acesso;
    QString m_codEmpresa, m_usuario;
    VersaoSistema m_versao;
    ServicosFabricante m_servicos;
    // The data waiting for its e-mail to be validated.
    QString m_nome, m_sobrenome, m_email;
};
