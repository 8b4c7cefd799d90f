#pragma once
#include <QElapsedTimer>
#include <QString>

// The progress line of long command-line work on standard error: "rótulo: feitos/total (P%), R/s, faltam T",
// rewritten in place. It shows only on a terminal and not after `silenciar()` (--quiet): a log file or a pipe gets
// nothing. The line is redrawn at most five times a second, so a tight loop may report every step.
class ProgressoTerminal
{
public:
    ProgressoTerminal(QString rotulo, qint64 total);
    ~ProgressoTerminal();   // ends the line when `concluir` was not called
    ProgressoTerminal(const ProgressoTerminal&) = delete;
    ProgressoTerminal& operator=(const ProgressoTerminal&) = delete;

    void avancar(qint64 feitos);
    // The last figures and the end of the line.
    void concluir();

    // --quiet: no progress line for the rest of the process.
    static void silenciar();
    static bool visivel();

private:
    void desenhar(qint64 feitos, bool fim);

    QString m_rotulo;
    qint64 m_total;
    qint64 m_feitos = 0;
    bool m_ativo;
    bool m_desenhou = false;
    QElapsedTimer m_relogio;
    qint64 m_ultimoDesenho = -1;
};

// The text of one progress line for `feitos` of `total` after `segundos`.
QString linhaProgresso(const QString& rotulo, qint64 feitos, qint64 total, double segundos);
