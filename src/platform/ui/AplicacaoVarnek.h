#pragma once
#include <QApplication>
#include <QSet>

// The program's application. Its windows carry the program's icon, Qt's own buttons and dialogs speak Portuguese
// (Debian's Qt translations), and every exception thrown by an event handler (a button, a menu entry, a double
// click, a timer, a paint) ends that handler only: its text goes to the standard error box and the window goes on as
// it was. An error of a paint or a timer, which come again by themselves, is shown once, after the handler, and not
// again with every repaint or tick. The process-ending exception of start-up (EncerrarProcesso) ends the event loop
// with its code, as main would end at start-up. No exception ever reaches the event loop, which would end the
// program.
class AplicacaoVarnek : public QApplication
{
public:
    AplicacaoVarnek(int& argc, char** argv);
    bool notify(QObject* destino, QEvent* evento) override;

    // Whether Qt's Portuguese texts were found and are in use.
    bool traduzida() const { return m_traduzida; }

private:
    void mostrarErro(const QString& mensagem, QEvent::Type evento);
    void encerrar(int codigo);

    bool m_traduzida = false;
    QSet<QString> m_errosQueVoltam;   // already shown for a paint or a timer
};
