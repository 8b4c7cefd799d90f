#pragma once
#include <QString>
#include <QTextStream>

// "varnek --danfe-pdf XML OUT.pdf [CODIGO]": the DANFE of one NF-e XML file written to a PDF file, without a check
// and without a database: the order-row values come from the XML itself. With CODIGO the template is the one
// stored under that code in the installation's database, otherwise the built-in one. A refused document (test
// environment, contingency) or any failure is told on `err`. Returns the process exit code: 0 when written.
int danfePdfMain(const QString& xml, const QString& pdf, const QString& codigo, QTextStream& err);
