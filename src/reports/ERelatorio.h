#pragma once
#include "platform/runtime/Encerramento.h"

#include <QString>

#include <stdexcept>

// A report that cannot be loaded, prepared or printed: unreadable template, script or expression error, no printer.
// The message says which template object failed and why; it goes to the caller, never to a dialog of its own.
class ERelatorio : public std::runtime_error {
public:
    explicit ERelatorio(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString message() const { return m_mensagem; }

private:
    QString m_mensagem;
};
