#include "check/LeitorEntradas.h"

#include <QStringList>
#include <utility>

std::optional<DiarioConferencia::Entrada> LeitorEntradas::linha(QByteArrayView bytes, qint64 tamanho)
{
    if (bytes == marcaCorte) {
        if (m_ultimaAberta)
            m_pendente.reset();   // the line before was the entry's and the crash cut it
        return fechar(false);
    }
    if (bytes.startsWith("# ")) {
        std::optional<DiarioConferencia::Entrada> anterior = fechar(true);
        const QStringList campos = QString::fromUtf8(bytes.sliced(2)).split(u'\t');
        DiarioConferencia::Entrada e;
        e.tempo = DiarioConferencia::lerCarimbo(campos.value(0));
        if (campos.size() != 5 || !e.tempo.isValid()) {
            ignorar(tamanho);   // a line cut short, or glued to by an older writer
            return anterior;
        }
        e.evento = DiarioConferencia::desescapar(campos.value(1));
        e.pedido = DiarioConferencia::desescapar(campos.value(2));
        e.resultado = DiarioConferencia::desescapar(campos.value(3));
        e.mensagem = DiarioConferencia::desescapar(campos.value(4));
        m_esperaLeitura = DiarioConferencia::comLeitura(e.evento);
        m_pendente = std::move(e);
        m_ultimaAberta = true;
        return anterior;
    }
    if (m_esperaLeitura) {
        const QString texto = QString::fromUtf8(bytes);
        m_pendente->leitura =
            m_pendente->evento == QLatin1String(DiarioConferencia::Desistencia) ? texto : DiarioConferencia::desescapar(texto);
        m_esperaLeitura = false;
        return std::nullopt;
    }
    std::optional<DiarioConferencia::Entrada> anterior = fechar(true);
    // Comments of a replay script ("#~" opening a reserve) are no damage; anything else is.
    if (!bytes.startsWith('#'))
        ignorar(tamanho);
    return anterior;
}

std::optional<DiarioConferencia::Entrada> LeitorEntradas::longa(qint64 tamanho)
{
    std::optional<DiarioConferencia::Entrada> anterior = fechar(true);
    ignorar(tamanho);
    return anterior;
}

std::optional<DiarioConferencia::Entrada> LeitorEntradas::fim() { return fechar(true); }

// The entry pending is whole (`inteira`) unless its scan line never came; either way the next line is none of it.
std::optional<DiarioConferencia::Entrada> LeitorEntradas::fechar(bool inteira)
{
    std::optional<DiarioConferencia::Entrada> entrada;
    if (m_pendente && inteira && !m_esperaLeitura)
        entrada = std::move(m_pendente);
    m_pendente.reset();
    m_esperaLeitura = m_ultimaAberta = false;
    return entrada;
}

void LeitorEntradas::ignorar(qint64 tamanho)
{
    ignorado.bytes += tamanho;
    ++ignorado.linhas;
}
