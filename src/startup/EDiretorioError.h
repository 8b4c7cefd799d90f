#pragma once
#include <QString>
#include <stdexcept>

// Why the database directory's answer could not be used: not decodable, not the expected JSON.
class EDiretorioError : public std::runtime_error
{
public:
    explicit EDiretorioError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
