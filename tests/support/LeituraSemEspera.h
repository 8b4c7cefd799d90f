#pragma once
#include <QByteArray>

#include <unistd.h>

// Everything a descriptor opened without blocking (a FIFO the test holds) has to give now.
inline QByteArray lerSemEspera(int fd)
{
    QByteArray lido;
    char bloco[4096];
    ssize_t n;
    while ((n = ::read(fd, bloco, sizeof bloco)) > 0)
        lido.append(bloco, n);
    return lido;
}
