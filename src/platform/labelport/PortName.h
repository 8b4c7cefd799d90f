#pragma once
#include <QString>

// Where a configured label port name leads on this system. The name is taken as the configuration gives it:
// - a name with '/' is a path: a file (created or truncated) or, under /dev, a device (never created);
// - the DOS device names PRN, LPT1..LPT9 and COM1..COM9 (any case, optional ':') are the local parallel and serial
//   devices /dev/lp0.. and /dev/ttyS0.., opened like any device;
// - any other name is a print queue when the print server has a queue of exactly that name. Otherwise (a mistyped
//   queue, a print server that is down) it leads nowhere: EPortaError says so rather than leave the labels in a
//   file of the working folder; a file there is written as "./NAME".
struct DestinoPorta
{
    enum class Tipo { Arquivo, Dispositivo, FilaImpressao };

    Tipo tipo;
    QString nome; // path of the file or device, or the queue's name
};

DestinoPorta resolverPorta(const QString& porta);
