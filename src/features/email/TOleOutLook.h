#pragma once
#include <QString>

class RecordSet;

// Hands e-mails to the desktop's mail program (freedesktop `xdg-email`), one per row of a record set. The desktop
// hand-off carries plain text only: an HTML body is sent as its text. Rows that fail are written, one recipient per
// line, to "ErrosEmail.txt" in the installation folder.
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
};
