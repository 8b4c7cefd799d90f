/*
 * Compresses a buffer in a single zlib call into space sized by compressBound, then trims it to
 * the bytes actually written.
 */
#include "reports/CompressaoPdf.h"

#include <new>
#include <zlib.h>

QByteArray comprimirFluxoPdf(const QByteArray& dados)
{
    uLongf tamanho = compressBound(uLong(dados.size()));
    QByteArray saida(qsizetype(tamanho), Qt::Uninitialized);
    // Every zlib failure is reported as std::bad_alloc.
    if (compress2(reinterpret_cast<Bytef*>(saida.data()), &tamanho, reinterpret_cast<const Bytef*>(dados.constData()),
                  uLong(dados.size()), Z_BEST_SPEED)
        != Z_OK)
        throw std::bad_alloc();
    saida.truncate(qsizetype(tamanho));
    return saida;
}
