#pragma once
#include "reports/RelatorioPreparado.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A laid-out report written as a PDF document by the program itself: texts as the glyphs of their fonts (embedded,
// only the glyphs used, and kept from one document to the next; without `embutirFontes`, when every text is in
// Windows-1252, in the standard fonts every reader has, referenced by name and not embedded: a far smaller file), frames, boxes and bar codes as paths, pictures
// losslessly compressed. It draws what the layout measured, exactly as desenharPagina does on a device.
// std::nullopt when a text holds a character its font lacks: the caller then uses the system's PDF engine, which
// finds it in another font.
std::optional<QByteArray> escreverPdf(const RelatorioPreparado& relatorio, const QString& titulo,
                                      bool embutirFontes = true);
