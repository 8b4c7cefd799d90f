#pragma once
#include "reports/RelatorioPreparado.h"

class QPainter;
class QPagedPaintDevice;

// Draws a laid-out page on a painter whose device has `pixelsPorMm` device pixels per millimetre, from the
// device's top left corner.
void desenharPagina(QPainter& painter, const PaginaPreparada& pagina, double pixelsPorMm);

// Draws every page on a paged device (PDF file, printer): each page on a sheet of its own size, without margins.
// Returns false when the device refuses to start or to take a page.
bool desenharRelatorio(QPagedPaintDevice& dispositivo, const RelatorioPreparado& relatorio);
