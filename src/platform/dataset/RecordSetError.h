#pragma once

#include <QString>
#include <stdexcept>

// Failure of a record-set operation: unknown field, value that does not fit its field, missing required value,
// operation in the wrong state. what() is the UTF-8 message.
class RecordSetError : public std::runtime_error {
public:
    explicit RecordSetError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
