#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class QApplication;
class QProcess;

// A private X server on a display it chooses itself (it writes the number once it accepts clients), and the test's
// QApplication on it. The server goes with this process, also when a test aborts.
class XvfbPrivado
{
public:
    // Starts the server and the application; false when the server did not answer.
    bool iniciar(const char* nomePrograma, const QString& tela = QStringLiteral("1280x800x24"));
    ~XvfbPrivado();   // the application first, then its server

    QString display() const { return m_display; }
    qint64 pid() const;

private:
    QProcess* m_xvfb = nullptr;
    QApplication* m_aplicacao = nullptr;
    QString m_display;
};

// Runs a program to its end (30 s at most); true when it ended normally with code 0.
bool rodarPrograma(const QString& programa, const QStringList& argumentos, QByteArray* saida = nullptr);
