#pragma once
#include <QApplication>

// The program's application. Its windows carry the program's icon, Qt's own buttons and dialogs speak Portuguese
// (Debian's Qt translations), and an exception thrown by an event handler (a button, a menu entry, a double click, a
// timer) ends that handler only: its text goes to the standard error box and the window goes on as it was. No
// exception ever reaches the event loop, which would end the program.
class AplicacaoVarnek : public QApplication
{
public:
    AplicacaoVarnek(int& argc, char** argv);
    bool notify(QObject* destino, QEvent* evento) override;

    // Whether Qt's Portuguese texts were found and are in use.
    bool traduzida() const { return m_traduzida; }

private:
    bool m_traduzida = false;
};
