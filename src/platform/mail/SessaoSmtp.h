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

// One connection to an SMTP server, kept open between messages. Errors throw std::runtime_error with libcurl's
// text (and the server's answer when it gave one).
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
    // Sends one message to one recipient over the open connection (reconnecting if the server dropped it).
    void enviar(const QString& remetente, const QString& destinatario, const QByteArray& mensagem);

private:
    struct Curl;
    void preparar();
    void executar();

    ConfigSmtp m_config;
    std::unique_ptr<Curl> m_curl;
};
