#pragma once
#include <QString>

// The operating system's reason for a failure, in Portuguese for the cases an operator meets (a file or device
// missing, no permission, a full or read-only disk, a server that refuses or does not answer); any other in the
// system's own words.
QString textoErroSistema(int erro);

// A text that may carry the system's reason in English (a file's errorString, a library's message): those reasons
// in Portuguese, the rest as it was.
QString traduzirErroSistema(const QString& texto);
