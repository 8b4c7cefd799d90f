#pragma once
#include "features/redmine/ClienteRedmine.h"
#include "features/redmine/ConfiguracaoRedmine.h"

#include <QDate>
#include <QList>
#include <QString>

struct HttpRequest;

// The answer of the e-mail validation service.
struct RespostaEmail
{
    bool sucesso = false;
    QString mensagem;
};

// The maker's integration service (tracker users it knows, registration) and e-mail validation service. Requests
// carry the day's token; refusals throw ERequisicaoRedmine with the operator's text.
class ServicosFabricante
{
public:
    explicit ServicosFabricante(const ConfiguracaoRedmine& configuracao, const QDate& hoje = QDate::currentDate());

    // Every tracker user of the maker, named "first last".
    QList<ItemRedmine> usuarios() const;
    // The tracker user with that e-mail as login or mail when exactly one answers; 0 otherwise.
    int usuarioPorEmail(const QString& email) const;
    // Registers a tracker user with the e-mail as login and the system's fixed password.
    void cadastrarUsuario(const QString& nome, const QString& sobrenome, const QString& email) const;

    RespostaEmail solicitarCodigo(const QString& email, const QString& nomeCompleto) const;
    RespostaEmail validarCodigo(const QString& email, const QString& codigo) const;

private:
    HttpRequest integracao(const QString& caminho) const;
    RespostaEmail servicoEmail(const QString& caminho, const QString& oQue) const;

    ConfiguracaoRedmine m_configuracao;
    QDate m_hoje;
};
