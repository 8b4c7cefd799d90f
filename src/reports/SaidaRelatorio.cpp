/*
 * Turns a laid-out report into a PDF file or a print job. Both paths refuse or skip an empty
 * report before touching the file or the printer, and turn any failure into ERelatorio.
 */
#include "reports/SaidaRelatorio.h"

#include "reports/DesenhoRelatorio.h"
#include "reports/ERelatorio.h"
#include "reports/EscritaPdf.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

void exportarPdf(const RelatorioPreparado& relatorio, const QString& arquivo, const QString& titulo, bool embutirFontes)
{
    if (relatorio.paginas.isEmpty())
        throw ERelatorio(QStringLiteral("O relatório não tem páginas: nada foi gravado em \"%1\".").arg(arquivo));
    // When escreverPdf gives a document it is written whole, and a short write or failed flush
    // raises; otherwise QPdfWriter draws the pages at 1200 dpi.
    if (const std::optional<QByteArray> documento = escreverPdf(relatorio, titulo, embutirFontes)) {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(*documento) != documento->size() || !f.flush())
            throw ERelatorio(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".").arg(arquivo));
        return;
    }
    QPdfWriter pdf(arquivo);
    pdf.setCreator(QStringLiteral("Varnek"));
    pdf.setTitle(titulo);
    pdf.setResolution(1200);
    if (!desenharRelatorio(pdf, relatorio))
        throw ERelatorio(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".").arg(arquivo));
}

QString impressoraPadrao()
{
    const QString padrao = QPrinterInfo::defaultPrinterName();
    if (padrao.isEmpty())
        throw ERelatorio(QStringLiteral("Nenhuma impressora padrão está configurada nesta estação."));
    return padrao;
}

void imprimirNaImpressoraPadrao(const RelatorioPreparado& relatorio, const QString& nomeDocumento)
{
    // An empty report never asks for the default printer, so it raises nothing even where none is
    // set.
    if (!relatorio.paginas.isEmpty())
        imprimirNaImpressora(relatorio, nomeDocumento, impressoraPadrao());
}

void imprimirNaImpressora(const RelatorioPreparado& relatorio, const QString& nomeDocumento, const QString& padrao)
{
    if (relatorio.paginas.isEmpty())
        return;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPrinterName(padrao);
    impressora.setDocName(nomeDocumento);
    // Full page puts the device's origin at the sheet's corner, where the items' millimetre
    // coordinates start.
    impressora.setFullPage(true);
    impressora.setCopyCount(1);
    // An invalid queue, a failed drawing or a printer left in its error state all raise.
    if (!impressora.isValid() || !desenharRelatorio(impressora, relatorio)
        || impressora.printerState() == QPrinter::Error)
        throw ERelatorio(QStringLiteral("Não foi possível imprimir \"%1\" na impressora \"%2\".").arg(nomeDocumento, padrao));
}
