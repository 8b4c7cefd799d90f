#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// The far end of a pseudo-terminal, the tests' stand-in for a printer cable or a serial line: the port is its device
// path. The line is raw, so bytes pass untranslated, as a printer line is configured; the device stays open here, so
// what the program wrote stays readable after it closes the port.
class PseudoTerminal
{
public:
    PseudoTerminal();   // throws std::runtime_error when the system has no pseudo-terminal to give
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const QString& caminho() const { return m_caminho; }
    // Gives the device to `grupo` with mode 0660, as serial ports are.
    void entregarAoGrupo(const char* grupo) const;
    // What reached this end: the terminal passes bytes on asynchronously, so it reads until `completo` says all is
    // there, five seconds at most.
    QByteArray recebido(const std::function<bool(const QByteArray&)>& completo) const;

private:
    int m_mestre = -1;
    int m_escravo = -1;
    QString m_caminho;
};
