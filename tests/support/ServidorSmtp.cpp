/*
 * Runs a Python SMTP script as a child process that keeps its mail in a temporary folder, turning
 * each option into a command-line flag and returning only after the script prints "pronto".
 * Everything the tests check is read back from the folder "caixa" afterwards: messages through a
 * second script, command lines from a log file, and a count of saved files. The destructor stops
 * the child, first politely and then by force.
 */
#include "support/ServidorSmtp.h"

#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The Python of the system: aiosmtpd comes from Debian's packages, not from any other python3 on PATH.
const char* const kPython = "/usr/bin/python3";

// Runs a program for up to 30 s and returns its standard output; a timeout or a nonzero exit
// throws with the program's standard error in the message.
QString executar(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 falhou: %2").arg(programa,
                                     QString::fromUtf8(processo.readAllStandardError())).toStdString());
    return QString::fromUtf8(processo.readAllStandardOutput());
}

} // namespace

// Binding to port 0 lets the kernel choose a port, getsockname writes the chosen one back into
// endereco, and closing the socket releases it for the server to bind.
int ServidorSmtp::portaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    ::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    ::close(s);
    return ntohs(endereco.sin_port);
}

ServidorSmtp::ServidorSmtp(const Opcoes& opcoes) : m_porta(portaLivre())
{
    QDir pasta(m_pasta.path());
    // The mailbox folder is made before the script starts, since the script writes into it from
    // its first message.
    pasta.mkdir(QStringLiteral("caixa"));
    QStringList argumentos{TempDatabase::sourceFile(QStringLiteral("tests/support/servidor_smtp.py")),
                           QStringLiteral("--porta"), QString::number(m_porta),
                           QStringLiteral("--pasta"), pasta.filePath(QStringLiteral("caixa"))};
    if (!opcoes.usuario.isEmpty())
        argumentos << QStringLiteral("--usuario") << opcoes.usuario << QStringLiteral("--senha") << opcoes.senha;
    if (opcoes.tls) {
        executar(QStringLiteral("openssl"),
                 {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                  QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                  QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                  QStringLiteral("-keyout"), pasta.filePath(QStringLiteral("chave.pem")),
                  QStringLiteral("-out"), certificado()});
        argumentos << QStringLiteral("--cert") << certificado() << QStringLiteral("--chave")
                   << pasta.filePath(QStringLiteral("chave.pem"));
    }
    if (opcoes.smtpUtf8)
        argumentos << QStringLiteral("--smtputf8");
    // Only a positive delay adds the flag; zero or a negative value leaves it out.
    if (opcoes.atrasarConfirmacaoS > 0)
        argumentos << QStringLiteral("--atrasar-confirmacao") << QString::number(opcoes.atrasarConfirmacaoS);
    for (const QString& recusado : opcoes.recusar)
        argumentos << QStringLiteral("--recusar") << recusado;
    m_processo.start(QString::fromLatin1(kPython), argumentos);
    // Each wait lasts up to 15 s. The loop ends when a chunk of output contains "pronto", or
    // otherwise when no output comes in time or the process exits, and then it throws.
    while (m_processo.waitForReadyRead(15000))
        if (m_processo.readAllStandardOutput().contains("pronto"))
            return;
    throw std::runtime_error(QStringLiteral("o servidor SMTP de teste não iniciou: %1")
                                 .arg(QString::fromUtf8(m_processo.readAllStandardError())).toStdString());
}

ServidorSmtp::~ServidorSmtp()
{
    // SIGTERM first; after 5 s without an exit the process is killed, and the last wait reaps it.
    m_processo.terminate();
    if (!m_processo.waitForFinished(5000))
        m_processo.kill();
    m_processo.waitForFinished(1000);
}

QString ServidorSmtp::certificado() const
{
    return QDir(m_pasta.path()).filePath(QStringLiteral("certificado.pem"));
}

QJsonArray ServidorSmtp::mensagens() const
{
    // Invalid or non-array JSON output gives an empty array.
    const QString saida = executar(QString::fromLatin1(kPython),
                                   {TempDatabase::sourceFile(QStringLiteral("tests/support/ler_emails.py")),
                                    QDir(m_pasta.path()).filePath(QStringLiteral("caixa"))});
    return QJsonDocument::fromJson(saida.toUtf8()).array();
}

QStringList ServidorSmtp::comandos() const
{
    // No log file yet (nothing received) gives an empty list; blank lines are dropped.
    QFile arquivo(QDir(m_pasta.path()).filePath(QStringLiteral("caixa/comandos.txt")));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int ServidorSmtp::guardadas() const
{
    // Only *.eml files are counted, so comandos.txt in the same folder is not.
    return int(QDir(QDir(m_pasta.path()).filePath(QStringLiteral("caixa"))).entryList({QStringLiteral("*.eml")}, QDir::Files)
                   .size());
}
