#pragma once
#include <QJsonArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A real SMTP server (aiosmtpd, tests/support/servidor_smtp.py) on 127.0.0.1 and a free port, for one test. The
// constructor returns once it listens and throws std::runtime_error when it does not start; the destructor stops it.
class ServidorSmtp
{
public:
    struct Opcoes
    {
        QString usuario, senha;   // a login is required when usuario is set
        bool tls = false;         // implicit TLS with a certificate made for 127.0.0.1
        QStringList recusar;      // recipients answered with 550
        bool smtpUtf8 = false;    // offers SMTPUTF8 (addresses and headers in UTF-8)
        // Seconds between keeping a message and answering its final "." (a server that scans content).
        double atrasarConfirmacaoS = 0;
    };
    explicit ServidorSmtp(const Opcoes& opcoes);
    ~ServidorSmtp();

    int porta() const { return m_porta; }
    // The certificate the server presents (a CA file for the client), when it serves TLS.
    QString certificado() const;
    // Every message received, read back with Python's MIME parser (see ler_emails.py for the fields).
    QJsonArray mensagens() const;
    // Every command line the server read, in order (the message texts and login data left out).
    QStringList comandos() const;
    // How many messages the server has kept so far (without reading them back).
    int guardadas() const;

    // A port on 127.0.0.1 where nothing listens (taken and released).
    static int portaLivre();

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
    int m_porta = 0;
};
