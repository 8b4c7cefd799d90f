#pragma once
#include "reports/RelatorioPreparado.h"

#include <QByteArray>
#include <QString>

// A laid-out report as one HTML document (UTF-8) that a mail client can show: each page a box of the sheet's size,
// every item placed at its absolute position in millimetres; texts stay text (line by line, as laid out), frames
// and lines are borders, pictures, barcodes and slanted lines are PNG pictures embedded as data: addresses.
QByteArray exportarHtml(const RelatorioPreparado& relatorio, const QString& titulo);
