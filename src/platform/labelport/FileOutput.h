#pragma once
#include <QByteArray>
#include <QString>

#include <chrono>

// Writes the bytes to a file or device path, from the start: an existing file is truncated, a missing file is
// created when criar is set (a device is never created). Opening, every write and closing are checked; a failure
// throws EPortaError naming porta with the system's reason, and the port is closed in every case.
// Nothing here blocks: a device that does not take the bytes (a FIFO nobody reads, a printer that is off, a serial
// line held by flow control) is given `espera` in all, then the print fails with the system's reason and the wait.
void gravarNoCaminho(const QString& porta, const QString& caminho, bool criar, const QByteArray& bytes,
                     std::chrono::milliseconds espera);
