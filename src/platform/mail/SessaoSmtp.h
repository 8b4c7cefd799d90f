#pragma once
#include "platform/http/TransferenciaCurl.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class FluxoMime;

// Where and how to reach the mail server.
struct ConfigSmtp
{
    QString host;
    int porta = 25;
    bool tlsImplicito = false; // TLS from the first byte (smtps), not STARTTLS
    bool autenticar = false;
    QString usuario, senha;
    QString certificados; // a CA file for a site's private authority; empty: the system's store
    int tempoConexaoMs = 6000;
    // A transfer that moves no byte for this long is given up: a stalled server never holds the window.
    int tempoParadoS = 30;
    // The answer to a message's final "." may take as long as the protocol allows (RFC 5321: 10 minutes), since
    // the server may check the whole message before it takes it; `aoAguardar` hears every tempoParadoS seconds
    // of that wait how long it has lasted.
    int tempoRespostaFinalS = 600;
    std::function<void(int segundos)> aoAguardar;
};

// The server received the whole message but its answer never came (the time limit, a dropped connection, the
// program asked to end): it may have taken the message. Sending it again could deliver it twice.
class ENaoConfirmado : public ErroRede
{
public:
    using ErroRede::ErroRede;
};

// One connection to an SMTP server, kept open between messages, over the program's one libcurl transfer
// (TransferenciaCurl). Errors throw ErroRede with libcurl's text (and the server's answer when it gave one), never
// with the password.
class SessaoSmtp
{
public:
    explicit SessaoSmtp(ConfigSmtp config);
    ~SessaoSmtp();
    SessaoSmtp(const SessaoSmtp&) = delete;
    SessaoSmtp& operator=(const SessaoSmtp&) = delete;

    // Connects and logs in (a NOOP over the new connection), so that a dead server or a wrong password is told
    // before any message is tried.
    void conectar();
    // Whether the server offered SMTPUTF8 when it greeted the connection: only then may an address or a header
    // carry characters outside ASCII.
    bool aceitaUtf8() const;
    // Sends one message to one recipient over the open connection (reconnecting if the server dropped it before
    // the message), reading it piece by piece. The addresses must have been checked: they go into the commands as
    // they are. A message the server received whole but did not confirm throws ENaoConfirmado; it is never sent
    // again by itself.
    void enviar(const QString& remetente, const QString& destinatario, FluxoMime& mensagem);

private:
    struct Curl;
    void preparar();

    ConfigSmtp m_config;
    std::unique_ptr<Curl> m_curl;
};
