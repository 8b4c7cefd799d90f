/*
 * Shows an error text, read as UTF-8, in the boxes in use.
 */
#include "platform/ui/ErroPadrao.h"

#include "platform/ui/MessageBoxes.h"

#include <QString>

void mostrarErroPadrao(const char* mensagem)
{
    MessageBoxes::current().erro(QString::fromUtf8(mensagem));
}
