/*
 * Reads a device to its end in 64 KiB blocks, counting the bytes so that a source larger than the
 * limit throws before its excess is kept; textoTamanho names the limit in those messages.
 */
#include "platform/io/LeituraLimitada.h"

#include "platform/text/ErroSistema.h"

#include <QIODevice>

QString textoTamanho(qint64 bytes)
{
    // Picks the largest unit that divides exactly: 1536 is neither a whole MiB nor a whole KiB, so
    // it reads "1536 bytes".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QByteArray lerComLimite(QIODevice& origem, qint64 limite, const QString& nome)
{
    QByteArray conteudo;
    char bloco[65536];
    for (;;) {
        const qint64 lidos = origem.read(bloco, sizeof bloco);
        if (lidos < 0)
            throw std::runtime_error(QStringLiteral("%1: %2").arg(nome, traduzirErroSistema(origem.errorString())).toStdString());
        if (lidos == 0)
            return conteudo;
        if (conteudo.size() + lidos > limite)
            throw ELeituraExcedida(QStringLiteral("%1: maior que o limite de %2").arg(nome, textoTamanho(limite))
                                       .toStdString());
        conteudo.append(bloco, lidos);
    }
}
