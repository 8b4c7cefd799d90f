#include "ModoPainel.h"

#include "EncerramentoPorSinal.h"

#include "check/DiarioConferencia.h"
#include "painel/ResumoPainel.h"
#include "painel/ResumoPainelJson.h"
#include "painel/ServidorPainel.h"
#include "platform/db/Connection.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/ErroPadrao.h"
#include "startup/Inicializacao.h"
#include "startup/Sistema.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTextStream>
#include <optional>

namespace {

const QString kEnderecoPadrao = QStringLiteral("127.0.0.1:8088");
// A token shorter than this is guessed too easily by a client on the network asking again and again.
constexpr int kTamanhoMinimoToken = 12;

struct Endereco
{
    QHostAddress host;
    quint16 porta = 0;
};

// "HOST:PORTA" with an IPv4 address, or "[HOST]:PORTA" with an IPv6 one.
std::optional<Endereco> lerEndereco(const QString& texto)
{
    const qsizetype doisPontos = texto.lastIndexOf(u':');
    if (doisPontos <= 0)
        return std::nullopt;
    QString host = texto.left(doisPontos);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    bool numero = false;
    const uint porta = texto.mid(doisPontos + 1).toUInt(&numero);
    Endereco e{QHostAddress(host), quint16(porta)};
    if (e.host.isNull() || !numero || porta == 0 || porta > 65535)
        return std::nullopt;
    return e;
}

} // namespace

int painelMain(const QString& texto, QTextStream& out, QTextStream& err)
{
    const QString enderecoTexto = texto.isEmpty() ? kEnderecoPadrao : texto;
    const std::optional<Endereco> endereco = lerEndereco(enderecoTexto);
    if (!endereco) {
        err << "Endereço inválido: " << enderecoTexto << " (use ENDERECO:PORTA, por exemplo " << kEnderecoPadrao
            << ")\n";
        return 2;
    }
    const QByteArray token =
        IniFile(caminhoParametrosIni()).readString(QStringLiteral("PAINEL"), QStringLiteral("TOKEN"), {}).trimmed().toUtf8();
    if (!endereco->host.isLoopback() && token.isEmpty()) {
        err << "O painel só atende em " << enderecoTexto
            << " com senha: defina [PAINEL] TOKEN= no Parametros.ini (ou use o endereço desta máquina, "
            << kEnderecoPadrao << ").\n";
        return 1;
    }
    if (!token.isEmpty() && token.size() < kTamanhoMinimoToken) {
        err << "[PAINEL] TOKEN do Parametros.ini é curto demais: use ao menos " << kTamanhoMinimoToken
            << " caracteres.\n";
        return 1;
    }
    // Without TZ the C library looks at /etc/localtime again at every local time it converts: a day of twenty
    // stations' journals is a hundred thousand such times per computation. Named once, the zone is read once.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (!iniciarSistema() || !executarMostrandoErro([] { Sistema().Conexao->open(); }))
        return 1;
    // After the attachment (see its header) and before the address is announced: whoever reads that line may end
    // the panel at once.
    const EncerramentoPorSinal encerramento;

    Connection& conexao = *Sistema().Conexao;
    const QString pasta = DiarioConferencia::pastaPadrao();
    const QString reserva = DiarioConferencia::pastaReservaPadrao();
    ResumosTurno turnos;
    ServidorPainel servidor(
        [&] {
            return resumoPainelJson(
                calcularResumoPainel(conexao, turnos, pasta, reserva, QDateTime::currentDateTime()));
        },
        token);
    const quint16 porta = servidor.escutar(endereco->host, endereco->porta);
    if (porta == 0) {
        err << "Não foi possível atender em " << enderecoTexto << ": endereço em uso ou que não é desta máquina.\n";
        conexao.close();
        return 1;
    }
    const QString host = endereco->host.protocol() == QAbstractSocket::IPv6Protocol
                             ? u'[' + endereco->host.toString() + u']'
                             : endereco->host.toString();
    out << "Painel da conferência em http://" << host << ':' << porta << "/ (Ctrl+C encerra)\n";
    out.flush();

    const int codigo = QCoreApplication::exec();
    conexao.close();
    return codigo;
}
