#pragma once
#include "platform/labelport/EPortaError.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// The shipping label's way out: bytes sent unchanged to the port named by the configuration (see PortName.h for
// how a name is resolved). Throws EPortaError when the port cannot be opened or written, or the queue refuses.
void enviarEtiqueta(const QString& porta, const QByteArray& bytes);

// The same for a text: its characters go out as their Windows-1252 codes, the label printer's code page.
void enviarTextoEtiqueta(const QString& porta, QStringView texto);
