#pragma once
#include <QDateTime>
#include <QElapsedTimer>

// The database server's clock as a statement last brought it, carried on by this machine's steady clock: a time of
// the server's without a request of its own. Invalid until set.
class RelogioServidor
{
public:
    void acertar(const QDateTime& servidor)
    {
        m_base = servidor;
        m_desde.start();
    }
    QDateTime agora() const { return m_base.isValid() ? m_base.addMSecs(m_desde.elapsed()) : QDateTime(); }

private:
    QDateTime m_base;
    QElapsedTimer m_desde;
};
