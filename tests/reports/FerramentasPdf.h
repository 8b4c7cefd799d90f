#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The poppler and zbar command-line tools, to read back what a PDF holds.

// Runs a program and returns its standard output; a failure to run or a non-zero exit adds a test failure.
QByteArray executarFerramenta(const QString& programa, const QStringList& argumentos, int* codigo = nullptr);

QString textoDoPdf(const QString& pdf);                  // pdftotext -layout, UTF-8
int paginasDoPdf(const QString& pdf);                    // pdfinfo "Pages:"
QStringList codigosDeBarras(const QString& pdf, int pagina);   // zbarimg on the page drawn at 300 dpi
