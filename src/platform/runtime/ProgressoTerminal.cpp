/*
 * Builds the progress text from the count, the total and the elapsed time. It draws the text on
 * standard error after a carriage return, so each drawing overwrites the last. A drawing is
 * skipped unless 200 ms have passed since the previous one. The line end is written once, by
 * concluir or by the destructor.
 */
#include "ProgressoTerminal.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

std::atomic<bool> silencioso{false};

QString duracao(double segundos)
{
    // Rounded to whole seconds before splitting: 3725.4 s gives 3725, shown as "1 h 02 min".
    const qint64 s = qint64(std::llround(segundos));
    if (s < 60)
        return QStringLiteral("%1 s").arg(s);
    if (s < 3600)
        return QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 h %2 min").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString linhaProgresso(const QString& rotulo, qint64 feitos, qint64 total, double segundos)
{
    QString linha = QStringLiteral("%1: %2/%3").arg(rotulo).arg(feitos).arg(total);
    if (total > 0)
        linha += QStringLiteral(" (%1%)").arg(feitos * 100 / total);
    if (segundos <= 0 || feitos <= 0)
        return linha;
    const double ritmo = feitos / segundos;
    // For example, 40 of 100 done in 16 s is a rate of 2.5, shown as "2.5/s", and the 60 left give
    // "faltam 24 s".
    linha += ritmo >= 10 ? QStringLiteral(", %1/s").arg(qint64(ritmo)) : QStringLiteral(", %1/s").arg(ritmo, 0, 'f', 1);
    if (feitos < total)
        linha += QStringLiteral(", faltam %1").arg(duracao((total - feitos) / ritmo));
    else
        linha += QStringLiteral(", em %1").arg(duracao(segundos));
    return linha;
}

ProgressoTerminal::ProgressoTerminal(QString rotulo, qint64 total)
    : m_rotulo(std::move(rotulo)), m_total(total), m_ativo(visivel())
{
    m_relogio.start();
    if (m_ativo)
        desenhar(0, false);
}

ProgressoTerminal::~ProgressoTerminal()
{
    if (m_desenhou)
        std::fputc('\n', stderr);
}

void ProgressoTerminal::avancar(qint64 feitos)
{
    m_feitos = feitos;
    if (m_ativo && (m_ultimoDesenho < 0 || m_relogio.elapsed() - m_ultimoDesenho >= 200))
        desenhar(feitos, false);
}

void ProgressoTerminal::concluir()
{
    if (!m_ativo)
        return;
    desenhar(m_feitos, true);
    std::fputc('\n', stderr);
    // Cleared so the destructor does not add a second line end.
    m_desenhou = false;
    m_ativo = false;
}

void ProgressoTerminal::silenciar() { silencioso = true; }

bool ProgressoTerminal::visivel() { return !silencioso && isatty(STDERR_FILENO); }

void ProgressoTerminal::desenhar(qint64 feitos, bool fim)
{
    m_ultimoDesenho = m_relogio.elapsed();
    // The final drawing counts the total as done, so it shows the time taken instead of the time
    // left.
    const QString linha = linhaProgresso(m_rotulo, fim ? m_total : feitos, m_total, m_relogio.elapsed() / 1000.0);
    // Carriage return and "erase to the end of the line": a shorter line leaves nothing of the longer one before it.
    std::fprintf(stderr, "\r%s\x1b[K", linha.toUtf8().constData());
    std::fflush(stderr);
    m_desenhou = true;
}
