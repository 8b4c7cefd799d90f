/*
 * Produces the bars of a Code 128 symbol with the zint library: it encodes the value, asks zint
 * for a vector rendering and turns each rectangle of that rendering into a bar measured as a
 * fraction of the symbol's width. Any zint failure becomes ERelatorio carrying zint's own error
 * text.
 */
#include "reports/CodigoBarras.h"

#include "reports/ERelatorio.h"

#include <zint.h>

#include <memory>

QVector<Barra> barrasCode128(const QString& valor)
{
    // ZBarcode_Delete frees the symbol on every path, including the throws below.
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> simbolo(ZBarcode_Create(), ZBarcode_Delete);
    if (!simbolo)
        throw ERelatorio(QStringLiteral("Sem memória para o código de barras."));
    simbolo->symbology = BARCODE_CODE128;
    simbolo->show_hrt = 0;
    simbolo->whitespace_width = 0;
    // Characters outside Latin-1 are replaced by Qt before encoding.
    const QByteArray dados = valor.toLatin1();
    if (ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size())) >= ZINT_ERROR
        || ZBarcode_Buffer_Vector(simbolo.get(), 0) >= ZINT_ERROR || !simbolo->vector || simbolo->vector->width <= 0)
        throw ERelatorio(QStringLiteral("Código de barras inválido para \"%1\": %2")
                             .arg(valor, QString::fromLatin1(simbolo->errtxt)));
    QVector<Barra> barras;
    const double largura = simbolo->vector->width;
    // Worked example: a rectangle at x 11, 2 wide, in a symbol 200 wide gives the bar {0.055,
    // 0.01}.
    for (const zint_vector_rect* r = simbolo->vector->rectangles; r; r = r->next)
        barras.append({r->x / largura, r->width / largura});
    return barras;
}
