#pragma once
#include <QObject>

class QSocketNotifier;

// Ctrl+C (SIGINT) and SIGTERM end the program through its event loop, which then returns 0: the handler only
// writes the signal to a pipe, so a statement running when the signal comes finishes and the program quits between
// two events, never half-way through a write. The Firebird client installs handlers of its own for these signals
// (they shut its engine down and leave every later statement failing): create this object after the first
// attachment, so that ours replace them; the client may install its handler again later (chained to ours), and from
// this object's creation on the engine refuses the shutdown that handler asks for, also after the object is gone
// (the client's thread may ask late, as the program ends). One at a time; the destructor puts the default handlers
// back.
// The handler also raises the flag of platform/runtime/Encerramento.h: a report being laid out when the signal comes
// stops there, so the event loop gets the request within moments.
class EncerramentoPorSinal : public QObject
{
public:
    EncerramentoPorSinal();
    ~EncerramentoPorSinal() override;

private:
    QSocketNotifier* m_notificador = nullptr;
};
