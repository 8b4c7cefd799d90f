#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

// The id of the first visible window with that title on the X display, once it shows; empty when it did not show
// within `limiteMs` or `dono` (when given) ended first. `xdotool search --sync` also ends empty when a window it
// looks at goes away meanwhile (a program's start makes and drops some), so it is asked again.
inline QString aguardarJanela(const QString& display, const QString& titulo, const QProcess* dono = nullptr,
                              int limiteMs = 30000)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), display);
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < limiteMs && (!dono || dono->state() != QProcess::NotRunning)) {
        QProcess busca;
        busca.setProcessEnvironment(ambiente);
        busca.start(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible", "--name", titulo});
        if (!busca.waitForFinished(int(qMax<qint64>(1, limiteMs - espera.elapsed())))) {
            busca.kill();
            busca.waitForFinished();
            break;
        }
        const QString janela = QString::fromUtf8(busca.readAllStandardOutput()).section('\n', 0, 0).trimmed();
        if (!janela.isEmpty())
            return janela;
        QThread::msleep(100);
    }
    return QString();
}
