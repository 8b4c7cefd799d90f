#pragma once
#include "check/DiarioConferencia.h"

#include <QByteArrayView>
#include <optional>

// The entries of a journal out of its lines, one line at a time. An entry is given only once the line after it shows
// it whole: the mark of a cut ("#") may follow its last line. A value: kept between reads, it goes on with the lines
// a journal gains later.
class LeitorEntradas
{
public:
    // `tamanho`: the line's bytes, its end included. The entry this line shows whole, when any.
    std::optional<DiarioConferencia::Entrada> linha(QByteArrayView bytes, qint64 tamanho);
    // A line past the length limit: no entry nor scan is that long.
    std::optional<DiarioConferencia::Entrada> longa(qint64 tamanho);
    // The end of the file: the entry pending, when whole.
    std::optional<DiarioConferencia::Entrada> fim();
    // The line the writer puts after an entry it finds cut, and the one a reader puts after a file that ends inside
    // a line.
    static constexpr QByteArrayView marcaCorte{"#"};

    DiarioConferencia::Ignorado ignorado;

private:
    std::optional<DiarioConferencia::Entrada> fechar(bool inteira);
    void ignorar(qint64 tamanho);

    std::optional<DiarioConferencia::Entrada> m_pendente;
    bool m_esperaLeitura = false;
    bool m_ultimaAberta = false;   // the line before went into the pending entry: a cut there takes the entry with it
};
