#include "check/DiarioConferencia.h"

#include "platform/install/InstallDir.h"
#include "platform/ui/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kFormatoTempo = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
// The line the writer puts after an entry it finds cut: a comment to a replay, "not an entry" to the reader.
const char* const kMarcaCorte = "#";
// The first line of a reserve journal whose first entry may also be the last of the day's journal.
const QByteArray kIncerta = QByteArrayLiteral("#~\n");

// An entry's time as the writer puts it (kFormatoTempo), invalid for anything else. By hand: QDateTime::fromString
// builds a parser for every call, and a start reads every entry of two days.
QDateTime lerTempo(QStringView texto)
{
    static constexpr char kModelo[] = "0000-00-00T00:00:00.000";
    if (texto.size() != qsizetype(sizeof kModelo - 1))
        return QDateTime();
    int numeros[7] = {};
    int campo = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (kModelo[i] != '0') {
            if (c != char16_t(kModelo[i]))
                return QDateTime();
            ++campo;
        } else if (c >= u'0' && c <= u'9') {
            numeros[campo] = numeros[campo] * 10 + (c - u'0');
        } else {
            return QDateTime();
        }
    }
    const QDate dia(numeros[0], numeros[1], numeros[2]);
    const QTime hora(numeros[3], numeros[4], numeros[5], numeros[6]);
    return dia.isValid() && hora.isValid() ? QDateTime(dia, hora) : QDateTime();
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

DiarioConferencia::DiarioConferencia(const QString& pasta, const QString& estacao, const QString& reserva)
    : m_pasta(pasta), m_estacao(estacao), m_reserva(reserva)
{
}

DiarioConferencia::~DiarioConferencia()
{
    if (m_trava >= 0)
        ::close(m_trava);
}

void DiarioConferencia::bloquear()
{
    if (m_trava >= 0 || !QDir().mkpath(m_pasta))
        return;
    const QString caminho = m_pasta + u'/' + m_estacao + QStringLiteral(".trava");
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char texto[32] = {};
        const ssize_t n = ::pread(fd, texto, sizeof texto - 1, 0);
        ::close(fd);
        const QString processo = QString::fromLatin1(texto, n > 0 ? n : 0).trimmed();
        throw EDiarioOcupado(QStringLiteral("A estação %1 já está aberta nesta pasta de instalação pelo processo %2: o "
                                            "diário de conferência tem um só escritor. Feche a outra antes de abrir esta.")
                                 .arg(m_estacao, processo.isEmpty() ? QStringLiteral("?") : processo)
                                 .toStdString());
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0)
        escreverTudo(fd, pid);
    m_trava = fd;
}

QString DiarioConferencia::pastaPadrao() { return pastaInstalacao() + QStringLiteral("/Conferencia"); }

QString DiarioConferencia::estacaoPadrao() { return nomeSeguro(QSysInfo::machineHostName()); }

QString DiarioConferencia::pastaReservaPadrao()
{
    QString estado = qEnvironmentVariable("XDG_STATE_HOME");
    if (estado.isEmpty())
        estado = QDir::homePath() + QStringLiteral("/.local/state");
    return pastaReserva(estado, pastaInstalacao());
}

QString DiarioConferencia::pastaReserva(const QString& estado, const QString& instalacao)
{
    return estado + QStringLiteral("/varnek/") + nomeSeguro(instalacao.mid(1)) + QStringLiteral("/Conferencia");
}

std::unique_ptr<DiarioConferencia> DiarioConferencia::daEstacao(const QString& sufixo)
{
    return std::make_unique<DiarioConferencia>(pastaPadrao(), estacaoPadrao() + sufixo, pastaReservaPadrao());
}

QString DiarioConferencia::nomeSeguro(const QString& nomeMaquina)
{
    // ASCII letters, digits, "-", "_" and "." (not first) only: a host name is what the system says, never a path.
    QString nome;
    for (const QChar c : nomeMaquina) {
        const bool seguro = c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-' || c == u'_' || (c == u'.' && !nome.isEmpty()));
        nome += seguro ? c : u'_';
    }
    return nome.isEmpty() ? QStringLiteral("estacao") : nome;
}

QString DiarioConferencia::arquivo(const QDate& dia) const
{
    return m_pasta + u'/' + m_estacao + u'-' + dia.toString(Qt::ISODate) + QStringLiteral(".txt");
}

QString DiarioConferencia::arquivoReserva(const QDate& dia) const
{
    if (m_reserva.isEmpty())
        return QString();
    return m_reserva + u'/' + m_estacao + u'-' + dia.toString(Qt::ISODate) + QStringLiteral(".txt");
}

QList<QDate> DiarioConferencia::dias() const
{
    const QString prefixo = m_estacao + u'-';
    const QStringList filtro{prefixo + QStringLiteral("?\?\?\?-?\?-?\?.txt")};
    QStringList nomes = QDir(m_pasta).entryList(filtro, QDir::Files);
    if (!m_reserva.isEmpty())
        nomes += QDir(m_reserva).entryList(filtro, QDir::Files);
    QList<QDate> dias;
    for (const QString& nome : std::as_const(nomes)) {
        const QDate dia = QDate::fromString(nome.mid(prefixo.size(), 10), Qt::ISODate);
        if (dia.isValid() && !dias.contains(dia))
            dias << dia;
    }
    std::sort(dias.begin(), dias.end());
    return dias;
}

QString DiarioConferencia::escapar(const QString& texto)
{
    QString escrito;
    escrito.reserve(texto.size() + 2);
    if (texto.startsWith(u'#') || texto == QLatin1String("F2") || texto == QLatin1String("F3"))
        escrito += u'\\';
    for (const QChar c : texto) {
        if (c == u'\\')
            escrito += QLatin1String("\\\\");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            escrito += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            escrito += c;
    }
    return escrito;
}

QString DiarioConferencia::desescapar(const QString& linha)
{
    QString texto;
    texto.reserve(linha.size());
    for (qsizetype i = 0; i < linha.size(); ++i) {
        if (linha[i] != u'\\' || i + 1 == linha.size()) {
            texto += linha[i];
            continue;
        }
        bool hex = false;
        const ushort codigo = linha.mid(i + 2, 2).toUShort(&hex, 16);
        if (linha[i + 1] == u'x' && hex && i + 3 < linha.size()) {
            texto += QChar(codigo);
            i += 3;
        } else {
            texto += linha[++i];   // "\\" and the "\" before "#", "F2", "F3"
        }
    }
    return texto;
}

QString DiarioConferencia::textoCarimbo(const QDateTime& carimbo) { return carimbo.toString(kFormatoTempo); }

bool DiarioConferencia::naReserva(const QDate& dia)
{
    if (m_diaConsultado != dia) {
        m_diaConsultado = dia;
        m_diaNaReserva = !m_reserva.isEmpty() && QFileInfo::exists(arquivoReserva(dia));
    }
    return m_diaNaReserva;
}

void DiarioConferencia::avisar(const QString& mensagem, bool& avisado)
{
    if (avisado)
        return;
    avisado = true;
    MessageBoxes::current().erro(mensagem);
}

void DiarioConferencia::registrar(Entrada entrada)
{
    entrada.tempo = QDateTime::currentDateTime();
    const QDate dia = entrada.tempo.date();
    QString texto = QStringLiteral("# ") + entrada.tempo.toString(kFormatoTempo) + u'\t' + escapar(entrada.evento) + u'\t'
                    + escapar(entrada.pedido) + u'\t' + escapar(entrada.resultado) + u'\t' + escapar(entrada.mensagem) + u'\n';
    if (comLeitura(entrada.evento))
        texto += (entrada.evento == QLatin1String(Desistencia) ? entrada.leitura : escapar(entrada.leitura)) + u'\n';
    const QByteArray bytes = texto.toUtf8();
    // A day that went on in the reserve (in this process or one before it) stays there.
    const bool naPrincipal = !naReserva(dia);
    QString erro = QStringLiteral("falhou mais cedo hoje");
    if (naPrincipal) {
        erro = m_principal.gravar(arquivo(dia), bytes);
        if (erro.isEmpty())
            return;
    }
    // An entry whose write went past its time may still reach the journal: the reserve's first line says so.
    const QByteArray paraReserva = naPrincipal && m_principal.presa() ? kIncerta + bytes : bytes;
    const QString erroReserva =
        m_reserva.isEmpty() ? QStringLiteral("sem pasta de reserva") : m_arquivoReserva.gravar(arquivoReserva(dia), paraReserva);
    if (erroReserva.isEmpty()) {
        m_diaNaReserva = true;
        avisar(QStringLiteral("Não foi possível gravar o diário de conferência em %1: %2. O diário de hoje continua em %3. "
                              "A conferência continua.")
                   .arg(m_pasta, erro, m_reserva),
               m_avisadoPrincipal);
        return;
    }
    // Neither can be written (told of the one this day's entries were going to): the database stays the record,
    // and checking goes on.
    avisar(QStringLiteral("Não foi possível gravar o diário de conferência em %1: %2. A conferência continua.")
               .arg(naPrincipal ? m_pasta : m_reserva, naPrincipal ? erro : erroReserva),
           naPrincipal ? m_avisadoPrincipal : m_avisadoReserva);
}

QList<DiarioConferencia::Entrada> DiarioConferencia::ler(const QString& arquivo)
{
    QList<Entrada> entradas;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return entradas;
    QList<QByteArray> linhas = f.readAll().split('\n');
    // What follows the last line end was cut (a crash while it was written): it marks a cut as the writer does.
    if (linhas.last().isEmpty())
        linhas.removeLast();
    else
        linhas.append(kMarcaCorte);
    bool esperaLeitura = false;
    bool ultimaAberta = false;   // the line before went into the last entry: a cut there takes the entry with it
    for (const QByteArray& bytes : std::as_const(linhas)) {
        if (bytes == kMarcaCorte) {
            if (ultimaAberta)
                entradas.removeLast();
            esperaLeitura = ultimaAberta = false;
            continue;
        }
        const QString linha = QString::fromUtf8(bytes);
        if (linha.startsWith(QLatin1String("# "))) {
            if (esperaLeitura)
                entradas.removeLast();   // its scan line never came: cut right after its first line
            esperaLeitura = ultimaAberta = false;
            const QStringList campos = linha.mid(2).split(u'\t');
            Entrada e;
            e.tempo = lerTempo(campos.value(0));
            if (campos.size() != 5 || !e.tempo.isValid())
                continue;   // a line cut short, or glued to by an older writer: skipped with what would follow it
            e.evento = desescapar(campos.value(1));
            e.pedido = desescapar(campos.value(2));
            e.resultado = desescapar(campos.value(3));
            e.mensagem = desescapar(campos.value(4));
            entradas << e;
            esperaLeitura = comLeitura(e.evento);
            ultimaAberta = true;
        } else if (esperaLeitura) {
            entradas.last().leitura = entradas.last().evento == QLatin1String(Desistencia) ? linha : desescapar(linha);
            esperaLeitura = false;
        } else {
            ultimaAberta = false;
        }
    }
    if (esperaLeitura)
        entradas.removeLast();
    return entradas;
}

QList<DiarioConferencia::Entrada> DiarioConferencia::lerDia(const QString& arquivo, const QString& reserva)
{
    QList<Entrada> entradas = ler(arquivo);
    if (reserva.isEmpty())
        return entradas;
    QList<Entrada> daReserva = ler(reserva);
    // The journal is never written again on a day that went on in the reserve: an entry that reached both can only
    // be the journal's last and the reserve's first, and the reserve says when that may be.
    QFile f(reserva);
    const bool incerta = f.open(QIODevice::ReadOnly) && f.read(kIncerta.size()) == kIncerta;
    auto texto = [](const Entrada& e) {
        return QStringList{e.tempo.toString(kFormatoTempo), e.evento, e.pedido, e.resultado, e.mensagem, e.leitura};
    };
    if (incerta && !entradas.isEmpty() && !daReserva.isEmpty() && texto(entradas.last()) == texto(daReserva.first()))
        daReserva.removeFirst();
    return entradas + daReserva;
}

QList<DiarioConferencia::Entrada> DiarioConferencia::entradasRecentes() const
{
    // The two newest days of this workstation (an order may go past midnight).
    const QList<QDate> todos = dias();
    QList<Entrada> entradas;
    for (const QDate& dia : todos.mid(std::max<qsizetype>(0, todos.size() - 2)))
        entradas += lerDia(arquivo(dia), arquivoReserva(dia));
    return entradas;
}

QList<DiarioConferencia::ConclusaoEmDuvida> DiarioConferencia::conclusoesEmDuvida() const
{
    QList<ConclusaoEmDuvida> emDuvida;
    for (const Entrada& e : entradasRecentes()) {
        if (e.evento == QLatin1String(Carimbo))
            emDuvida.append({e.pedido, lerTempo(e.mensagem),
                             e.resultado.split(u'/', Qt::SkipEmptyParts)});
        else if (e.evento == QLatin1String(Conclusao))
            emDuvida.removeIf([&](const ConclusaoEmDuvida& d) { return d.pedido == e.pedido; });
    }
    return emDuvida;
}

QList<DiarioConferencia::ImpressaoPendente> DiarioConferencia::impressoesPendentes() const
{
    QList<ImpressaoPendente> pendentes;
    QHash<QString, QStringList> devidas;   // the prints announced with each order's last stamp
    const auto anotar = [&](const Entrada& e, const QString& passo, const QString& motivo) {
        pendentes.removeIf([&](const ImpressaoPendente& p) { return p.pedido == e.pedido && p.passo == passo; });
        if (!motivo.isEmpty())
            pendentes.append({e.pedido, passo, motivo, e.tempo});
    };
    for (const Entrada& e : entradasRecentes()) {
        if (e.evento == QLatin1String(Carimbo)) {
            devidas.insert(e.pedido, e.resultado.split(u'/', Qt::SkipEmptyParts));
        } else if (e.evento == QLatin1String(Conclusao) && e.resultado == QLatin1String("OK")) {
            for (const QString& passo : devidas.take(e.pedido))
                anotar(e, passo, QStringLiteral("a estação parou antes de imprimir"));
        } else if (e.evento == QLatin1String(Envio)) {
            anotar(e, e.resultado, QStringLiteral("a estação parou enquanto imprimia: confira se saiu antes de reimprimir"));
        } else if (e.evento == QLatin1String(Impressao) || e.evento == QLatin1String(Dispensa)) {
            anotar(e, e.resultado, e.evento == QLatin1String(Dispensa) ? QString() : e.mensagem);
        } else if (e.evento == QLatin1String(Reimpressao)) {
            anotar(e, e.resultado == QLatin1String("DANFE") ? QStringLiteral("DOCUMENTO") : e.resultado, e.mensagem);
        }
    }
    return pendentes;
}

std::optional<DiarioConferencia::Interrompida> DiarioConferencia::conferenciaInterrompida() const
{
    const QList<Entrada> entradas = entradasRecentes();
    std::optional<Interrompida> aberta;
    // Orders given up after their stamp was announced: the completion may be settled later (its stamp read back
    // once the database answers again), and its prints are then still to be done.
    QHash<QString, Interrompida> anunciadas;
    for (const Entrada& e : entradas) {
        // Entries of another order than the open one (a second process on the same journal) never count into it.
        const bool daAberta = aberta && e.pedido == aberta->pedido;
        if (e.evento == QLatin1String(Pedido) && e.resultado == QLatin1String("OK")) {
            aberta = Interrompida{e.pedido, e.leitura, {}, 0, e.mensagem.toInt()};
        } else if (daAberta && e.evento == QLatin1String(Caixa) && aberta->fase != Interrompida::Fase::Impressao) {
            // A scan after an announced stamp: that completion failed and the order was still being checked.
            aberta->fase = Interrompida::Fase::Leitura;
            aberta->leituras.append({e.leitura, e.resultado});
            if (e.resultado == QLatin1String("OK"))
                ++aberta->volumesLidos;
        } else if (daAberta && e.evento == QLatin1String(Carimbo)) {
            aberta->fase = Interrompida::Fase::Gravacao;
            aberta->carimbo = lerTempo(e.mensagem);
            aberta->impressoesPendentes = e.resultado.split(u'/', Qt::SkipEmptyParts);
            anunciadas.insert(e.pedido, *aberta);
        } else if (e.evento == QLatin1String(Conclusao) && e.resultado == QLatin1String("OK")
                   && (daAberta || anunciadas.contains(e.pedido))) {
            if (!daAberta)
                aberta = anunciadas.value(e.pedido);
            anunciadas.remove(e.pedido);
            aberta->fase = Interrompida::Fase::Impressao;
        } else if (daAberta && e.evento == QLatin1String(Envio)) {
            if (!aberta->impressoesIncertas.contains(e.resultado))
                aberta->impressoesIncertas << e.resultado;
        } else if (daAberta && e.evento == QLatin1String(Impressao)) {
            aberta->impressoesPendentes.removeAll(e.resultado);
            aberta->impressoesIncertas.removeAll(e.resultado);
        } else if (e.evento == QLatin1String(Conclusao) || e.evento == QLatin1String(Desistencia)) {
            if (e.evento == QLatin1String(Conclusao))
                anunciadas.remove(e.pedido);
            aberta.reset();
        }
        if (aberta && aberta->fase == Interrompida::Fase::Impressao && aberta->impressoesPendentes.isEmpty())
            aberta.reset();
    }
    return aberta;
}
