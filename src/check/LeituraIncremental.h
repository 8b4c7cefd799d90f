#pragma once
#include "check/DiarioConferencia.h"
#include "check/LeitorEntradas.h"

#include <QByteArray>
#include <QString>
#include <functional>

// One journal file read as it grows: where the last read stopped (after the last whole line) and the entry then
// pending. A value: a copy goes on from where the original stood.
class LeituraIncremental
{
public:
    explicit LeituraIncremental(QString arquivo) : m_arquivo(std::move(arquivo)) {}

    // Gives each entry that the lines the file gained since the last call show whole. False, having given nothing,
    // when the file is no longer the one read before (replaced, cut shorter, gone): a read from its start must
    // begin again.
    bool avancar(const std::function<void(const DiarioConferencia::Entrada&)>& entrada);
    // The end of the read as the file stood at the last `avancar`: what follows its last line end is taken as cut (a
    // crash while it was written, or an entry being written at that moment) and the entry pending is given when
    // whole. On a copy, so that the next `avancar` goes on from the last whole line.
    void concluir(const std::function<void(const DiarioConferencia::Entrada&)>& entrada);

    const DiarioConferencia::Ignorado& ignorado() const { return m_leitor.ignorado; }
    // The bytes the last `avancar` found, those after the last line end included.
    qint64 tamanho() const { return m_lido + m_tamanhoResto; }

private:
    QString m_arquivo;
    LeitorEntradas m_leitor;
    bool m_aberto = false;              // the file was found: the next reads must find the same one
    quint64 m_dispositivo = 0, m_inode = 0;
    qint64 m_lido = 0;                  // up to the end of the last whole line
    QByteArray m_antesDoLido;           // the last bytes before m_lido: a file put in the place of another differs there
    QByteArray m_resto;                 // the bytes after m_lido, unless longer than a line may be
    qint64 m_tamanhoResto = 0;
    bool m_restoLongo = false;
};
