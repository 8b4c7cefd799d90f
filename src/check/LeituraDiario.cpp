// Reading the scan journal: a file is read as a stream of lines of bounded length, so a journal grown huge (or
// filled with garbage by a broken disk) costs time in proportion to its size and memory in proportion to one line.
#include "check/DiarioConferencia.h"

#include <QFile>

#include <cstring>
#include <optional>
#include <utility>

namespace {

const QString kFormatoTempo = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
// The line the writer puts after an entry it finds cut: a comment to a replay, "not an entry" to the reader.
const QByteArrayView kMarcaCorte("#");

// The lines of a file, read in large blocks into one buffer: a line longer than the limit is skipped to its end
// without being held.
class LinhasDoArquivo
{
public:
    explicit LinhasDoArquivo(const QString& caminho) : m_arquivo(caminho)
    {
        if (m_arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            m_buffer.resize(16 * DiarioConferencia::linhaMaxima);
    }

    // The next line without its end (valid until the next call), or false at the end of the file. `longa`: it was
    // longer than the limit (`linha` empty); `cortada`: the file ends inside it (a crash while it was written);
    // `tamanho`: its bytes, its end included.
    bool proxima(QByteArrayView& linha, bool& longa, bool& cortada, qint64& tamanho)
    {
        longa = cortada = false;
        tamanho = 0;
        for (;;) {
            char* dados = m_buffer.data();
            const qsizetype n = m_fim - m_inicio;
            if (const void* fimDaLinha = std::memchr(dados + m_inicio, '\n', size_t(n))) {
                const qsizetype comprimento = static_cast<const char*>(fimDaLinha) - (dados + m_inicio);
                tamanho += comprimento + 1;
                longa = longa || comprimento > DiarioConferencia::linhaMaxima;
                linha = longa ? QByteArrayView() : QByteArrayView(dados + m_inicio, comprimento);
                m_inicio += comprimento + 1;
                return true;
            }
            if (n > DiarioConferencia::linhaMaxima) {
                // Past the limit with no end in sight: what is here is skipped.
                longa = true;
                tamanho += n;
                m_inicio = m_fim = 0;
            } else if (m_inicio > 0) {
                std::memmove(dados, dados + m_inicio, size_t(n));
                m_inicio = 0;
                m_fim = n;
            }
            if (m_fimDoArquivo) {
                if (m_fim == m_inicio && !longa)
                    return false;
                tamanho += m_fim - m_inicio;
                linha = longa ? QByteArrayView() : QByteArrayView(dados + m_inicio, m_fim - m_inicio);
                m_inicio = m_fim;
                cortada = true;
                return true;
            }
            const qint64 lidos = m_buffer.isEmpty() ? 0 : m_arquivo.read(dados + m_fim, m_buffer.size() - m_fim);
            if (lidos <= 0)
                m_fimDoArquivo = true;
            else
                m_fim += lidos;
        }
    }

private:
    QFile m_arquivo;
    QByteArray m_buffer;
    qsizetype m_inicio = 0, m_fim = 0;   // the bytes read and not yet given
    bool m_fimDoArquivo = false;
};

// Entries whose last line may still be followed by the mark of a cut: each is given on only once the next line
// shows it whole.
class LeitorEntradas
{
public:
    explicit LeitorEntradas(const std::function<void(const DiarioConferencia::Entrada&)>& entrada) : m_entrada(entrada) {}

    void linha(QByteArrayView bytes, qint64 tamanho)
    {
        if (bytes == kMarcaCorte) {
            if (m_ultimaAberta)
                m_pendente.reset();   // the line before was the entry's and the crash cut it
            fechar(false);
            return;
        }
        if (bytes.startsWith("# ")) {
            fechar(true);
            const QStringList campos = QString::fromUtf8(bytes.sliced(2)).split(u'\t');
            DiarioConferencia::Entrada e;
            e.tempo = DiarioConferencia::lerCarimbo(campos.value(0));
            if (campos.size() != 5 || !e.tempo.isValid()) {
                ignorar(tamanho);   // a line cut short, or glued to by an older writer
                return;
            }
            e.evento = DiarioConferencia::desescapar(campos.value(1));
            e.pedido = DiarioConferencia::desescapar(campos.value(2));
            e.resultado = DiarioConferencia::desescapar(campos.value(3));
            e.mensagem = DiarioConferencia::desescapar(campos.value(4));
            m_esperaLeitura = DiarioConferencia::comLeitura(e.evento);
            m_pendente = std::move(e);
            m_ultimaAberta = true;
        } else if (m_esperaLeitura) {
            const QString texto = QString::fromUtf8(bytes);
            m_pendente->leitura =
                m_pendente->evento == QLatin1String(DiarioConferencia::Desistencia) ? texto : DiarioConferencia::desescapar(texto);
            m_esperaLeitura = false;
        } else {
            fechar(true);
            // Comments of a replay script ("#~" opening a reserve) are no damage; anything else is.
            if (!bytes.startsWith('#'))
                ignorar(tamanho);
        }
    }

    // A line past the length limit: no entry nor scan is that long.
    void longa(qint64 tamanho)
    {
        fechar(true);
        ignorar(tamanho);
    }

    void fim() { fechar(true); }

    DiarioConferencia::Ignorado ignorado;

private:
    // The entry pending is whole (`inteira`) unless its scan line never came; either way the next line is none of it.
    void fechar(bool inteira)
    {
        if (m_pendente && inteira && !m_esperaLeitura)
            m_entrada(*m_pendente);
        m_pendente.reset();
        m_esperaLeitura = m_ultimaAberta = false;
    }

    void ignorar(qint64 tamanho)
    {
        ignorado.bytes += tamanho;
        ++ignorado.linhas;
    }

    const std::function<void(const DiarioConferencia::Entrada&)>& m_entrada;
    std::optional<DiarioConferencia::Entrada> m_pendente;
    bool m_esperaLeitura = false;
    bool m_ultimaAberta = false;   // the line before went into the pending entry: a cut there takes the entry with it
};

bool mesmaEntrada(const DiarioConferencia::Entrada& a, const DiarioConferencia::Entrada& b)
{
    return a.tempo == b.tempo && a.evento == b.evento && a.pedido == b.pedido && a.resultado == b.resultado
           && a.mensagem == b.mensagem && a.leitura == b.leitura;
}

} // namespace

// An entry's time as the writer puts it (kFormatoTempo), invalid for anything else. By hand: QDateTime::fromString
// builds a parser for every call, and a start reads every entry of two days.
QDateTime DiarioConferencia::lerCarimbo(QStringView texto)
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

QString DiarioConferencia::textoCarimbo(const QDateTime& carimbo) { return carimbo.toString(kFormatoTempo); }

bool DiarioConferencia::comLeitura(const QString& evento)
{
    return evento == QLatin1String(Pedido) || evento == QLatin1String(Caixa) || evento == QLatin1String(Desistencia);
}

DiarioConferencia::Ignorado DiarioConferencia::percorrer(const QString& arquivo,
                                                         const std::function<void(const Entrada&)>& entrada)
{
    LinhasDoArquivo linhas(arquivo);
    LeitorEntradas leitor(entrada);
    QByteArrayView linha;
    bool longa = false, cortada = false;
    qint64 tamanho = 0;
    while (linhas.proxima(linha, longa, cortada, tamanho)) {
        if (longa)
            leitor.longa(tamanho);
        else
            leitor.linha(linha, tamanho);
        // What follows the last line end was cut (a crash while it was written): it marks a cut as the writer does.
        if (cortada)
            leitor.linha(kMarcaCorte, 0);
    }
    leitor.fim();
    return leitor.ignorado;
}

DiarioConferencia::Ignorado DiarioConferencia::percorrerDia(const QString& arquivo, const QString& reserva,
                                                            const std::function<void(const Entrada&)>& entrada)
{
    std::optional<Entrada> ultima;
    Ignorado ignorado = percorrer(arquivo, [&](const Entrada& e) {
        entrada(e);
        ultima = e;
    });
    if (reserva.isEmpty())
        return ignorado;
    // The journal is never written again on a day that went on in the reserve: an entry that reached both can only
    // be the journal's last and the reserve's first, and the reserve says when that may be.
    QFile f(reserva);
    const QByteArray marca(marcaReservaIncerta);
    const bool incerta = f.open(QIODevice::ReadOnly) && f.read(marca.size()) == marca;
    bool primeira = true;
    const Ignorado daReserva = percorrer(reserva, [&](const Entrada& e) {
        if (std::exchange(primeira, false) && incerta && ultima && mesmaEntrada(*ultima, e))
            return;
        entrada(e);
    });
    return {ignorado.bytes + daReserva.bytes, ignorado.linhas + daReserva.linhas};
}

QList<DiarioConferencia::Entrada> DiarioConferencia::ler(const QString& arquivo)
{
    QList<Entrada> entradas;
    percorrer(arquivo, [&](const Entrada& e) { entradas << e; });
    return entradas;
}

QList<DiarioConferencia::Entrada> DiarioConferencia::lerDia(const QString& arquivo, const QString& reserva)
{
    QList<Entrada> entradas;
    percorrerDia(arquivo, reserva, [&](const Entrada& e) { entradas << e; });
    return entradas;
}

QString DiarioConferencia::avisoIgnorado(const QString& arquivo, const Ignorado& ignorado)
{
    return QStringLiteral("O diário de conferência %1 tem %2 bytes ilegíveis (%3 linhas), que foram ignorados.")
        .arg(arquivo)
        .arg(ignorado.bytes)
        .arg(ignorado.linhas);
}
