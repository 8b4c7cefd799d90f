#pragma once
#include "reports/RelatorioPreparado.h"

#include <QString>

// Writes a laid-out report to a PDF file, fonts embedded or, without `embutirFontes`, the standard fonts referenced
// (EscritaPdf.h). Raises ERelatorio when the report has no page or the file cannot be written.
void exportarPdf(const RelatorioPreparado& relatorio, const QString& arquivo, const QString& titulo,
                 bool embutirFontes = true);

// Prints a laid-out report on the station's default printer (the CUPS default queue), every page, without a dialog.
// The job carries `nomeDocumento`. A report without pages sends no job. Raises ERelatorio when there is no default
// printer or the job cannot be handed over.
void imprimirNaImpressoraPadrao(const RelatorioPreparado& relatorio, const QString& nomeDocumento);

// The same on a queue named by the caller (the one chosen in a print dialog).
void imprimirNaImpressora(const RelatorioPreparado& relatorio, const QString& nomeDocumento, const QString& impressora);

// The station's default queue; raises ERelatorio when there is none.
QString impressoraPadrao();
