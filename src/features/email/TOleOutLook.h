#pragma once
#include <QString>
#include <QStringList>

class RecordSet;

// Hands e-mails to the desktop's mail program (freedesktop `xdg-email`), one per row of a record set. The desktop
// hand-off carries plain text only: an HTML body is sent as its text, and a text too long for one argument of a
// program (Linux takes 128 KiB) goes as an attached file of its own in the installation's "Email" folder with a
// short text saying so. Rows that fail are written, one recipient per line, to "ErrosEmail.txt" in the
// installation folder, and their reasons kept in `falhas`. It waits for each hand-off: run it beside the event
// loop (executarEmSegundoPlano).
class TOleOutLook
{
public:
    // Column names of recipient, subject and body are required; the attachment column may be empty (its value holds
    // paths separated by ";"). Errors in the arguments or a missing `xdg-email` throw std::runtime_error.
    // Returns the number of rows that failed.
    int enviar(RecordSet& linhas, const QString& campoDestino, const QString& campoAssunto, const QString& campoCorpo,
               const QString& campoAnexo);

    // How long one hand-off may take before it is counted as failed.
    int tempoLimiteMs = 30000;
    // Bodies longer than this (bytes of UTF-8) go as a file: one argument may hold 128 KiB, and xdg-email hands
    // the text on percent-encoded, up to three times as long.
    qsizetype maiorCorpoArgumento = 40 * 1024;
    // One text per failed row of the last enviar: the recipient and why.
    QStringList falhas;
};
