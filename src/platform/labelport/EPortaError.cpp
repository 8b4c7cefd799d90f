/*
 * Keeps the port's name beside the message the exception carries.
 */
#include "platform/labelport/EPortaError.h"

EPortaError::EPortaError(const QString& porta, const QString& mensagem)
    : std::runtime_error(mensagem.toStdString())
    , m_porta(porta)
{
}
