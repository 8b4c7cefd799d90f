#include "check/DiarioConferencia.h"

#include "platform/install/InstallDir.h"
#include "platform/ui/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kFormatoTempo = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// A field never spans a tab or a line: the comment is split on tabs and the file read line by line.
QString campo(QString texto)
{
    for (QChar& c : texto)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return texto;
}

bool comLeitura(const QString& evento)
{
    return evento == QLatin1String(DiarioConferencia::Pedido) || evento == QLatin1String(DiarioConferencia::Caixa)
           || evento == QLatin1String(DiarioConferencia::Desistencia);
}

bool escreverTudo(int fd, const QByteArray& bytes)
{
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

} // namespace

DiarioConferencia::DiarioConferencia(const QString& pasta, const QString& estacao) : m_pasta(pasta), m_estacao(estacao) {}

DiarioConferencia::~DiarioConferencia()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString DiarioConferencia::pastaPadrao() { return pastaInstalacao() + QStringLiteral("/Conferencia"); }

QString DiarioConferencia::estacaoPadrao()
{
    const QString nome = QSysInfo::machineHostName();
    return nome.isEmpty() ? QStringLiteral("estacao") : nome;
}

QString DiarioConferencia::arquivo(const QDate& dia) const
{
    return m_pasta + u'/' + m_estacao + u'-' + dia.toString(Qt::ISODate) + QStringLiteral(".txt");
}

bool DiarioConferencia::abrir(const QDate& dia)
{
    if (m_fd >= 0 && m_diaAberto == dia)
        return true;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!QDir().mkpath(m_pasta)) {
        falhou(QStringLiteral("a pasta não pôde ser criada"));
        return false;
    }
    const QByteArray caminho = QFile::encodeName(arquivo(dia));
    const bool novo = !QFileInfo::exists(arquivo(dia));
    m_fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        falhou(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (novo) {
        // A new file's name must survive a power cut too.
        const int pasta = ::open(QFile::encodeName(m_pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (pasta >= 0) {
            ::fsync(pasta);
            ::close(pasta);
        }
    }
    m_diaAberto = dia;
    return true;
}

void DiarioConferencia::falhou(const QString& motivo)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_avisado)
        return;
    m_avisado = true;
    MessageBoxes::current().erro(
        QStringLiteral("Não foi possível gravar o diário de conferência em %1: %2. A conferência continua.").arg(m_pasta, motivo));
}

void DiarioConferencia::registrar(Entrada entrada)
{
    entrada.tempo = QDateTime::currentDateTime();
    if (!abrir(entrada.tempo.date()))
        return;
    QString texto = QStringLiteral("# ") + entrada.tempo.toString(kFormatoTempo) + u'\t' + campo(entrada.evento) + u'\t'
                    + campo(entrada.pedido) + u'\t' + campo(entrada.resultado) + u'\t' + campo(entrada.mensagem) + u'\n';
    if (comLeitura(entrada.evento))
        texto += campo(entrada.leitura) + u'\n';
    const QByteArray bytes = texto.toUtf8();
    if (!escreverTudo(m_fd, bytes) || ::fdatasync(m_fd) != 0)
        falhou(QString::fromLocal8Bit(std::strerror(errno)));
}

QList<DiarioConferencia::Entrada> DiarioConferencia::ler(const QString& arquivo)
{
    QList<Entrada> entradas;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return entradas;
    QTextStream linhas(&f);
    linhas.setEncoding(QStringConverter::Utf8);
    bool esperaLeitura = false;
    while (!linhas.atEnd()) {
        const QString linha = linhas.readLine();
        if (linha.startsWith(QLatin1String("# "))) {
            const QStringList campos = linha.mid(2).split(u'\t');
            Entrada e;
            e.tempo = QDateTime::fromString(campos.value(0), kFormatoTempo);
            e.evento = campos.value(1);
            e.pedido = campos.value(2);
            e.resultado = campos.value(3);
            e.mensagem = campos.value(4);
            entradas << e;
            esperaLeitura = comLeitura(e.evento);
        } else if (esperaLeitura) {
            entradas.last().leitura = linha;
            esperaLeitura = false;
        }
    }
    return entradas;
}

std::optional<DiarioConferencia::Interrompida> DiarioConferencia::conferenciaInterrompida() const
{
    // The two newest days of this workstation (an order may go past midnight); the file names sort by date.
    const QString prefixo = m_estacao + u'-';
    const QStringList arquivos =
        QDir(m_pasta).entryList({prefixo + QStringLiteral("????-??-??.txt")}, QDir::Files, QDir::Name);
    QList<Entrada> entradas;
    for (const QString& nome : arquivos.mid(std::max<qsizetype>(0, arquivos.size() - 2)))
        entradas += ler(m_pasta + u'/' + nome);

    std::optional<Interrompida> aberta;
    for (const Entrada& e : entradas) {
        if (e.evento == QLatin1String(Pedido) && e.resultado == QLatin1String("OK")) {
            aberta = Interrompida{e.pedido, e.leitura, {}, 0, e.mensagem.toInt()};
        } else if (aberta && e.evento == QLatin1String(Caixa)) {
            aberta->leituras.append({e.leitura, e.resultado});
            if (e.resultado == QLatin1String("OK"))
                ++aberta->volumesLidos;
        } else if (e.evento == QLatin1String(Conclusao) || e.evento == QLatin1String(Desistencia)) {
            aberta.reset();
        }
    }
    return aberta;
}
