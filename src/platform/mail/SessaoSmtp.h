#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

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
    // Sends one message to one recipient over the open connection (reconnecting if the server dropped it). The
    // addresses must have been checked: they go into the commands as they are.
    void enviar(const QString& remetente, const QString& destinatario, const QByteArray& mensagem);

private:
    struct Curl;
    void preparar();

    ConfigSmtp m_config;
    std::unique_ptr<Curl> m_curl;
};
