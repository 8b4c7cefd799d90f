#pragma once
#include <QString>

#include <stdexcept>

// The label port could not be opened, written or closed, or the print queue refused the job. The text names the
// port and carries the system's (or the print server's) own reason.
class EPortaError : public std::runtime_error
{
public:
    EPortaError(const QString& porta, const QString& mensagem);

    const QString& porta() const { return m_porta; }

private:
    QString m_porta;
};
