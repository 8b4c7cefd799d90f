#pragma once
#include <QString>
#include <stdexcept>

// Configuration errors of the system object.
class ESistemaError : public std::runtime_error
{
public:
    explicit ESistemaError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
