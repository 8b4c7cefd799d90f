#pragma once
#include "features/email/EnvioSmtp.h"
#include "features/email/ListaDestinatarios.h"

#include <QList>

class TSistema;

// Where recipients of one kind come from: every address of the table, or one row picked in a search.
struct FonteDestinatarios
{
    QString tipo;            // "Cliente", "Fornecedor", "Representante"
    QString sqlTodos;        // every address, column EMAIL
    QString tituloPesquisa;
    QString sqlPesquisa;     // rows to pick from
    QString campoNome, campoEmail;
};
const QList<FonteDestinatarios>& fontesDestinatarios();

// The e-mail window's work without widgets: the recipients, the message and the two forms of sending.
class EnvioEmail
{
public:
    explicit EnvioEmail(TSistema& sistema);

    ListaDestinatarios destinatarios;
    Email email;

    // Adds every non-empty address of the kind's table; returns the refusals of addresses that cannot be used (one
    // text naming each), the others are added.
    QStringList adicionarTodos(const FonteDestinatarios& fonte);
    // The rows of the kind's search, as "name - address" with the address.
    QList<QPair<QString, QString>> opcoesPesquisa(const FonteDestinatarios& fonte);
    // The stored SMTP password that prefills the password field.
    QString senhaGuardada();

    // Whether the password must be typed: only for SMTP with a login (pedeSenhaSmtp); the desktop's mail program
    // sends from its own account.
    bool pedeSenha(bool smtp);
    // The checks before sending: a warning and false on the first failure.
    bool validar(bool smtp, const QString& senha);
    // The SMTP settings with the typed password (errors in the stored settings throw std::runtime_error).
    ConfiguracaoEnvio configuracaoSmtp(const QString& senha);
    // One hand-off per recipient to the desktop's mail program beside the event loop, then the information "N
    // E-mails enviados." (those the program took) and a warning naming each one it did not take and why.
    void enviarAreaDeTrabalho();

private:
    std::function<QString(const QString&)> parametroSmtp();

    TSistema& m_sistema;
};
