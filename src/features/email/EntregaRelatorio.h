#pragma once
#include <QStringList>

// The subject a report's e-mail gets, in the program's window and in the desktop's mail program alike.
inline const QString kAssuntoRelatorio = QStringLiteral("Enviar Relatório");

// A report exported for e-mail, handed to the desktop's mail program: the subject kAssuntoRelatorio, the text of
// the exported HTML (read up to kMaiorHtml) and the PDF attached, no recipient (the operator picks one there). It
// waits for the hand-off beside the event loop. Returns why it failed, one text each; empty when handed over.
QStringList entregarRelatorioAoProgramaDeEmail(const QString& pdf, const QString& html);

// The largest exported HTML read for the message's text.
inline constexpr qint64 kMaiorHtmlRelatorio = 16 * 1024 * 1024;
