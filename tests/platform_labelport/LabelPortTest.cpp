#include "platform/labelport/LabelPort.h"
#include "platform/labelport/PortName.h"
#include "support/Cups.h"
#include "support/PseudoTerminal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<não abriu>");
}

void gravarArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString textoDoSistema(int erro)
{
    return QString::fromLocal8Bit(std::generic_category().message(erro));
}

// A label as the e-commerce integration stores it: printer commands, accented names, several lines.
const QString etiqueta = QStringLiteral("^XA\r\n^FO50,50^FDJoão Conceição - São Paulo^FS\r\n^FDR$ 1.234,50 €^FS\r\n^XZ");
const QByteArray etiqueta1252 = QByteArray("^XA\r\n^FO50,50^FDJo\xE3o Concei\xE7\xE3o - S\xE3o Paulo^FS\r\n"
                                           "^FDR$ 1.234,50 \x80^FS\r\n^XZ");

QByteArray todosOsBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

// Runs a test in its own working folder, the one a bare port name is written to.
class PastaDeTrabalho
{
public:
    PastaDeTrabalho() : m_anterior(QDir::currentPath()) { QDir::setCurrent(m_pasta.path()); }
    ~PastaDeTrabalho() { QDir::setCurrent(m_anterior); }
    QString caminho(const QString& nome) const { return m_pasta.filePath(nome); }

private:
    QTemporaryDir m_pasta;
    QString m_anterior;
};

// Points libcups at a print server that is not there, as on a station without CUPS.
class SemServidorDeImpressao
{
public:
    explicit SemServidorDeImpressao(const QString& socketInexistente)
        : m_havia(qEnvironmentVariableIsSet("CUPS_SERVER")), m_anterior(qgetenv("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", QFile::encodeName(socketInexistente));
        cupsSetServer(nullptr);
    }
    ~SemServidorDeImpressao()
    {
        if (m_havia)
            qputenv("CUPS_SERVER", m_anterior);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

private:
    bool m_havia;
    QByteArray m_anterior;
};

TEST(LabelPort, ArquivoRecebeExatamenteOsBytesEmWindows1252)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("etiqueta.prn");
    enviarTextoEtiqueta(arquivo, etiqueta + QStringLiteral("\r\n"));
    EXPECT_EQ(ler(arquivo), etiqueta1252 + "\r\n");

    enviarEtiqueta(arquivo, todosOsBytes());
    EXPECT_EQ(ler(arquivo), todosOsBytes());
}

TEST(LabelPort, ArquivoExistenteMaisLongoEhTruncado)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("etiqueta.prn");
    gravarArquivo(arquivo, QByteArray(5000, 'x'));
    enviarEtiqueta(arquivo, "abc\r\n");
    EXPECT_EQ(ler(arquivo), QByteArray("abc\r\n"));
}

TEST(LabelPort, ArquivoNaPastaDeTrabalhoPeloCaminhoRelativo)
{
    PastaDeTrabalho trabalho;
    enviarEtiqueta("./ETIQUETA.TXT", "primeira\r\n");
    enviarEtiqueta("./ETIQUETA.TXT", "2\r\n");
    EXPECT_EQ(ler(trabalho.caminho("ETIQUETA.TXT")), QByteArray("2\r\n"));
}

QString mensagemPortaDesconhecida(const QString& porta)
{
    return QStringLiteral("A porta de impressão \"%1\" não é um caminho, um dispositivo (PRN, LPT1 a LPT9, COM1 a "
                          "COM9) nem uma fila do servidor de impressão (ou o servidor não respondeu). Para gravar num "
                          "arquivo da pasta de trabalho, use \"./%1\".")
        .arg(porta);
}

// A name that is no path, no device and no queue is an error naming it; nothing is left in the working folder.
void esperarPortaDesconhecida(const QString& porta)
{
    PastaDeTrabalho trabalho;
    try {
        enviarEtiqueta(porta, "abc");
        ADD_FAILURE() << "sem erro";
    } catch (const EPortaError& e) {
        EXPECT_EQ(e.porta(), porta);
        EXPECT_EQ(QString::fromUtf8(e.what()), mensagemPortaDesconhecida(porta));
    }
    EXPECT_TRUE(QDir(trabalho.caminho(".")).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));
}

TEST(LabelPort, NomeQueNaoLevaANadaEhErroSemCriarArquivo)
{
    QTemporaryDir pasta;
    SemServidorDeImpressao semCups(pasta.filePath("nao-ha-cups.sock"));
    for (const QString porta : {"ZEBRA", "LPT10", "LPT1.txt", ""}) {
        SCOPED_TRACE(porta.toStdString());
        esperarPortaDesconhecida(porta);
    }
}

TEST(LabelPort, DispositivoRecebeExatamenteOsBytes)
{
    PseudoTerminal terminal;
    const QByteArray bytes = todosOsBytes() + etiqueta1252 + "\r\n";
    enviarEtiqueta(terminal.caminho(), bytes);
    EXPECT_EQ(terminal.recebido([&](const QByteArray& r) { return r.size() >= bytes.size(); }), bytes);
}

// A device that stops taking bytes, or a FIFO nobody reads, fails after the wait with the system's reason.
TEST(LabelPort, PortaQueNaoRespondeFalhaNoTempo)
{
    using namespace std::chrono_literals;
    PseudoTerminal terminal;
    QTemporaryDir pasta;
    const QString fifo = pasta.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct
    {
        QString porta;
        QByteArray bytes;
        QString mensagem;
    } casos[] = {
        {terminal.caminho(), QByteArray(4 << 20, 'x'), QStringLiteral("Erro ao gravar na porta \"%1\": %2 (sem resposta em 300 ms)").arg(terminal.caminho(), textoDoSistema(EAGAIN))},
        {fifo, "abc", QStringLiteral("Não foi possível abrir a porta \"%1\": %2 (sem resposta em 300 ms)").arg(fifo, QStringLiteral("Dispositivo ou endereço inexistente"))},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.porta.toStdString());
        try {
            enviarEtiqueta(caso.porta, caso.bytes, 300ms);
            ADD_FAILURE() << "sem erro";
        } catch (const EPortaError& e) {
            EXPECT_EQ(e.porta(), caso.porta);
            EXPECT_EQ(QString::fromUtf8(e.what()), caso.mensagem);
        }
    }
}

TEST(LabelPort, FalhaTrazONomeDaPortaEOMotivoDoSistema)
{
    QTemporaryDir pasta;
    gravarArquivo(pasta.filePath("arquivo"), "x");
    const struct
    {
        QString porta;
        QString inicio;
        QString motivo;   // the system's reason, as the operator reads it
    } casos[] = {
        {pasta.filePath("nao/existe/etiqueta.prn"), "Não foi possível abrir a porta", "Arquivo ou pasta inexistente"},
        {pasta.filePath("arquivo/etiqueta.prn"), "Não foi possível abrir a porta", "Não é uma pasta"},
        {pasta.path(), "Não foi possível abrir a porta", "É uma pasta"},
        {"/dev/full", "Erro ao gravar na porta", "Sem espaço livre no disco"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.porta.toStdString());
        try {
            enviarEtiqueta(caso.porta, etiqueta1252);
            ADD_FAILURE() << "sem erro";
        } catch (const EPortaError& e) {
            EXPECT_EQ(e.porta(), caso.porta);
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("%1 \"%2\": %3").arg(caso.inicio, caso.porta, caso.motivo));
        }
    }
}

TEST(LabelPort, PortaDosAusenteFalhaSemCriarODispositivo)
{
    if (QFile::exists("/dev/lp2"))
        GTEST_SKIP() << "esta máquina tem /dev/lp2";
    try {
        enviarEtiqueta("LPT3", etiqueta1252);
        ADD_FAILURE() << "sem erro";
    } catch (const EPortaError& e) {
        EXPECT_EQ(e.porta(), "LPT3");
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Não foi possível abrir a porta \"LPT3\" (/dev/lp2): %1").arg(QStringLiteral("Arquivo ou pasta inexistente")));
    }
    EXPECT_FALSE(QFile::exists("/dev/lp2"));
}

TEST(PortName, NomesDeDispositivoEArquivo)
{
    PastaDeTrabalho trabalho;
    SemServidorDeImpressao semCups(trabalho.caminho("nao-ha-cups.sock"));
    using T = DestinoPorta::Tipo;
    const struct
    {
        QString porta;
        T tipo;
        QString nome;
    } casos[] = {
        {"LPT1", T::Dispositivo, "/dev/lp0"},
        {"lpt2:", T::Dispositivo, "/dev/lp1"},
        {"PRN", T::Dispositivo, "/dev/lp0"},
        {"COM1", T::Dispositivo, "/dev/ttyS0"},
        {"com3:", T::Dispositivo, "/dev/ttyS2"},
        {"/dev/usb/lp0", T::Dispositivo, "/dev/usb/lp0"},
        {"/var/spool/etiqueta.prn", T::Arquivo, "/var/spool/etiqueta.prn"},
        {"saida/etiqueta.prn", T::Arquivo, "saida/etiqueta.prn"},
        {"./ZEBRA", T::Arquivo, "./ZEBRA"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.porta.toStdString());
        const DestinoPorta destino = resolverPorta(caso.porta);
        EXPECT_EQ(destino.tipo, caso.tipo);
        EXPECT_EQ(destino.nome, caso.nome);
    }
}

// A raw queue on a private CUPS scheduler whose device is a network label printer played by the test.
class LabelPortCups : public testing::Test
{
protected:
    void SetUp() override { cups.adicionarFila(fila, impressora.uri()); }

    const QString fila = QStringLiteral("VARNEK_RAW");
    CupsTeste cups;
    ImpressoraSocket impressora;
};

TEST_F(LabelPortCups, FilaRecebeOsBytesSemMudanca)
{
    EXPECT_EQ(resolverPorta(fila).tipo, DestinoPorta::Tipo::FilaImpressao);

    enviarTextoEtiqueta(fila, etiqueta + QStringLiteral("\r\n"));
    EXPECT_EQ(impressora.proximoTrabalho(), etiqueta1252 + "\r\n") << cups.registro().toStdString();

    enviarEtiqueta(fila, todosOsBytes());
    EXPECT_EQ(impressora.proximoTrabalho(), todosOsBytes()) << cups.registro().toStdString();
}

TEST_F(LabelPortCups, NomeQueNaoEhFilaEhErro)
{
    esperarPortaDesconhecida("VARNEK");
}

TEST_F(LabelPortCups, FilaQueRecusaTrabalhosDaOMotivoDoServidor)
{
    cups.executar("cupsreject", {"-r", "manutenção", fila});
    try {
        enviarEtiqueta(fila, etiqueta1252);
        ADD_FAILURE() << "sem erro";
    } catch (const EPortaError& e) {
        EXPECT_EQ(e.porta(), fila);
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Erro ao imprimir a etiqueta na fila \"VARNEK_RAW\": ")))
            << e.what();
        EXPECT_GT(texto.size(), QStringLiteral("Erro ao imprimir a etiqueta na fila \"VARNEK_RAW\": ").size() + 5)
            << e.what();
    }
}

} // namespace
