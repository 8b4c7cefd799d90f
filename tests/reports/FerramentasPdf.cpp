/*
 * Runs the poppler and zbar command-line tools as child processes so tests can read back a
 * generated PDF's text, page count and barcodes. Every helper goes through executarFerramenta,
 * which returns standard output and reports problems as gtest failures instead of throwing.
 * codigosDeBarras chains two runs: it draws one page as a PNG in a temporary folder, then scans
 * that image.
 */
#include "reports/FerramentasPdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QByteArray executarFerramenta(const QString& programa, const QStringList& argumentos, int* codigo)
{
    QProcess p;
    p.start(programa, argumentos);
    // A run longer than 60 seconds, or a crash, records a failure and yields an empty array for
    // the caller to parse.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << programa.toStdString() << " não terminou: " << p.errorString().toStdString();
        return {};
    }
    if (codigo)
        *codigo = p.exitCode();
    else if (p.exitCode() != 0)
        ADD_FAILURE() << programa.toStdString() << " saiu com " << p.exitCode() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

QString textoDoPdf(const QString& pdf)
{
    return QString::fromUtf8(executarFerramenta(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", pdf, "-"}));
}

int paginasDoPdf(const QString& pdf)
{
    const QString info = QString::fromUtf8(executarFerramenta(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Gives -1 when no "Pages:" line is found, for example when pdfinfo failed and the output is
    // empty.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList codigosDeBarras(const QString& pdf, int pagina)
{
    QTemporaryDir pasta;
    const QString prefixo = pasta.filePath(QStringLiteral("pagina"));
    executarFerramenta(QStringLiteral("pdftoppm"),
                       {"-r", "300", "-gray", "-png", "-singlefile", "-f", QString::number(pagina), "-l",
                        QString::number(pagina), pdf, prefixo});
    // Passing codigo hands zbarimg's exit code back unchecked, so a page with no barcode gives an
    // empty list rather than a test failure.
    int codigo = 0;
    const QString saida = QString::fromUtf8(
        executarFerramenta(QStringLiteral("zbarimg"), {"--quiet", "--raw", prefixo + QStringLiteral(".png")}, &codigo));
    return saida.split(u'\n', Qt::SkipEmptyParts);
}
