#pragma once
#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <functional>

class QSocketNotifier;

// Reads UTF-8 lines from a file descriptor (standard input, a pipe, a terminal or a file) as the event loop runs:
// one line per turn of the loop, so that the loop's other events (an end requested by a signal) come between two
// lines, and a terminal or pipe left open never blocks the program. A line ends at "\n"; a "\r" before it is
// dropped. At the end of the input `aoTerminar(true)` runs once; a read error or a line longer than
// kTamanhoMaximoLinha (no line end in /dev/zero) is told on standard error and ends the reading with
// `aoTerminar(false)`, after the lines before it. With `limite` (bytes, 0 or more) the input ends there: a file that
// grows while it is read is read as it was at the start.
class LeitorLinhas : public QObject
{
public:
    // A scan is tens of characters and a journal comment a few hundred.
    static constexpr qsizetype kTamanhoMaximoLinha = 64 * 1024;

    LeitorLinhas(int descritor, std::function<void(const QString&)> aoLer, std::function<void(bool)> aoTerminar,
                 qint64 limite = -1);

    // Moves the complete lines at the front of `resto` to `linhas` (a "\r" before "\n" dropped); false when what is
    // left, a line still without its end, is longer than kTamanhoMaximoLinha.
    static bool extrairLinhas(QByteArray& resto, QStringList& linhas);

private:
    void ler();
    void entregarProxima();

    int m_descritor;
    std::function<void(const QString&)> m_aoLer;
    std::function<void(bool)> m_aoTerminar;
    QSocketNotifier* m_notificador;
    qint64 m_restante;   // bytes left to read; negative: no limit
    QByteArray m_resto;
    QStringList m_linhas;
    bool m_fim = false;
    bool m_falhou = false;
};
