#pragma once
#include <QByteArray>
#include <QString>

#include <stdexcept>

class QIODevice;

// A file, pipe or device read whole must fit what its kind can hold (an NF-e, a directory answer, a settings file):
// the size a file claims is not trusted (a device or a pipe claims none), so the bytes are counted as they come and
// reading stops at the first byte past the limit.
class ELeituraExcedida : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Everything `origem` (a file, pipe or device: read blocks until data or its end) holds; more than `limite` bytes throws ELeituraExcedida naming `nome`.
QByteArray lerComLimite(QIODevice& origem, qint64 limite, const QString& nome);
// "8 MiB", "64 KiB", "100 bytes": how messages name a limit.
QString textoTamanho(qint64 bytes);
