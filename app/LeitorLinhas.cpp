/*
 * Reads a descriptor in chunks whenever its notifier fires, splits the bytes into lines and hands
 * them out one per turn of the event loop. ler reads up to 64 KiB, or whatever the byte limit
 * leaves, and appends it to the partial-line buffer. extrairLinhas then moves the complete lines
 * into the queue. The notifier stays disabled while entregarProxima delivers queued lines,
 * rescheduling itself with a zero timer. It is re-enabled only when the queue is empty and the
 * input has not ended.
 */
#include "LeitorLinhas.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

LeitorLinhas::LeitorLinhas(int descritor, std::function<void(const QString&)> aoLer, std::function<void(bool)> aoTerminar,
                           qint64 limite)
    : m_descritor(descritor), m_aoLer(std::move(aoLer)), m_aoTerminar(std::move(aoTerminar)),
      m_notificador(new QSocketNotifier(descritor, QSocketNotifier::Read, this)), m_restante(limite)
{
    connect(m_notificador, &QSocketNotifier::activated, this, &LeitorLinhas::ler);
}

void LeitorLinhas::ler()
{
    char bloco[65536];
    // With limite 100, once 100 bytes have been read m_restante is 0 and pedir is 0, so no read
    // happens and lidos 0 counts as the end of the input.
    const size_t pedir = m_restante < 0 ? sizeof bloco : size_t(std::min<qint64>(m_restante, qint64(sizeof bloco)));
    const ssize_t lidos = pedir == 0 ? 0 : ::read(m_descritor, bloco, pedir);
    // An interrupted read changes nothing and the notifier stays enabled, so it fires again and
    // the read is retried.
    if (lidos < 0 && errno == EINTR)
        return;
    if (lidos > 0 && m_restante > 0)
        m_restante -= lidos;
    if (lidos < 0) {
        std::fprintf(stderr, "Erro ao ler a entrada: %s\n", std::strerror(errno));
        m_falhou = true;
    }
    if (lidos <= 0) {
        m_fim = true;
        // A last line with no "\n" is still delivered at the end of the input.
        if (!m_resto.isEmpty())
            m_linhas << QString::fromUtf8(m_resto);
        m_resto.clear();
    } else {
        m_resto.append(bloco, lidos);
        if (!extrairLinhas(m_resto, m_linhas)) {
            std::fprintf(stderr, "Linha da entrada maior que o limite de %lld bytes: leitura encerrada.\n",
                         static_cast<long long>(kTamanhoMaximoLinha));
            m_fim = m_falhou = true;
            m_resto.clear();
        }
    }
    // Nothing more is read until the lines at hand are delivered.
    m_notificador->setEnabled(false);
    entregarProxima();
}

bool LeitorLinhas::extrairLinhas(QByteArray& resto, QStringList& linhas)
{
    qsizetype inicio = 0, fimLinha;
    while ((fimLinha = resto.indexOf('\n', inicio)) >= 0) {
        // For "ab\r\n" at inicio 0, fimLinha is 3 and tamanho is 2. The `fimLinha > inicio` test
        // keeps an empty line from looking at the byte before its start.
        const qsizetype tamanho = fimLinha - inicio - (fimLinha > inicio && resto[fimLinha - 1] == '\r' ? 1 : 0);
        linhas << QString::fromUtf8(resto.constData() + inicio, tamanho);
        inicio = fimLinha + 1;
    }
    resto.remove(0, inicio);
    // Only the unfinished tail is measured, after every complete line has been removed from the
    // front.
    return resto.size() <= kTamanhoMaximoLinha;
}

void LeitorLinhas::entregarProxima()
{
    if (!m_linhas.isEmpty()) {
        m_aoLer(m_linhas.takeFirst());
        QTimer::singleShot(0, this, &LeitorLinhas::entregarProxima);
    } else if (m_fim) {
        // Reached only when the queue is empty and the input has ended; the notifier is already
        // disabled, so ler never runs again and this callback runs once.
        m_aoTerminar(!m_falhou);
    } else {
        m_notificador->setEnabled(true);
    }
}
