#pragma once
#include "platform/labelport/EPortaError.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <chrono>

// How long a port may keep the station waiting for one label before the print fails.
inline constexpr std::chrono::milliseconds esperaPortaPadrao{10'000};

// The shipping label's way out: bytes sent unchanged to the port named by the configuration (see PortName.h for
// how a name is resolved). Throws EPortaError when the name leads nowhere, the port cannot be opened or written in
// `espera`, or the queue refuses.
void enviarEtiqueta(const QString& porta, const QByteArray& bytes, std::chrono::milliseconds espera = esperaPortaPadrao);

// The same for a text: its characters go out as their Windows-1252 codes, the label printer's code page.
void enviarTextoEtiqueta(const QString& porta, QStringView texto,
                         std::chrono::milliseconds espera = esperaPortaPadrao);
