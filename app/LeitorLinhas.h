#pragma once
#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <functional>

class QSocketNotifier;

// Reads UTF-8 lines from a file descriptor (standard input, a pipe, a terminal or a file) as the event loop runs:
// one line per turn of the loop, so that the loop's other events (an end requested by a signal) come between two
// lines, and a terminal or pipe left open never blocks the program. A line ends at "\n"; a "\r" before it is
// dropped. At the end of the input (or a read error, told on standard error) `aoTerminar` runs once. With `limite`
// (bytes, 0 or more) the input ends there: a file that grows while it is read is read as it was at the start.
class LeitorLinhas : public QObject
{
public:
    LeitorLinhas(int descritor, std::function<void(const QString&)> aoLer, std::function<void()> aoTerminar,
                 qint64 limite = -1);

private:
    void ler();
    void entregarProxima();

    int m_descritor;
    std::function<void(const QString&)> m_aoLer;
    std::function<void()> m_aoTerminar;
    QSocketNotifier* m_notificador;
    qint64 m_restante;   // bytes left to read; negative: no limit
    QByteArray m_resto;
    QStringList m_linhas;
    bool m_fim = false;
};
