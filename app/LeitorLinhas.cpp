#include "LeitorLinhas.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

LeitorLinhas::LeitorLinhas(int descritor, std::function<void(const QString&)> aoLer, std::function<void()> aoTerminar,
                           qint64 limite)
    : m_descritor(descritor), m_aoLer(std::move(aoLer)), m_aoTerminar(std::move(aoTerminar)),
      m_notificador(new QSocketNotifier(descritor, QSocketNotifier::Read, this)), m_restante(limite)
{
    connect(m_notificador, &QSocketNotifier::activated, this, &LeitorLinhas::ler);
}

void LeitorLinhas::ler()
{
    char bloco[65536];
    const size_t pedir = m_restante < 0 ? sizeof bloco : size_t(std::min<qint64>(m_restante, qint64(sizeof bloco)));
    const ssize_t lidos = pedir == 0 ? 0 : ::read(m_descritor, bloco, pedir);
    if (lidos < 0 && errno == EINTR)
        return;
    if (lidos > 0 && m_restante > 0)
        m_restante -= lidos;
    if (lidos < 0)
        std::fprintf(stderr, "Erro ao ler a entrada: %s\n", std::strerror(errno));
    if (lidos <= 0) {
        m_fim = true;
        if (!m_resto.isEmpty())
            m_linhas << QString::fromUtf8(m_resto);
        m_resto.clear();
    } else {
        m_resto.append(bloco, lidos);
        qsizetype fimLinha;
        while ((fimLinha = m_resto.indexOf('\n')) >= 0) {
            QByteArray linha = m_resto.left(fimLinha);
            if (linha.endsWith('\r'))
                linha.chop(1);
            m_linhas << QString::fromUtf8(linha);
            m_resto.remove(0, fimLinha + 1);
        }
    }
    // Nothing more is read until the lines at hand are delivered.
    m_notificador->setEnabled(false);
    entregarProxima();
}

void LeitorLinhas::entregarProxima()
{
    if (!m_linhas.isEmpty()) {
        m_aoLer(m_linhas.takeFirst());
        QTimer::singleShot(0, this, &LeitorLinhas::entregarProxima);
    } else if (m_fim) {
        m_aoTerminar();
    } else {
        m_notificador->setEnabled(true);
    }
}
