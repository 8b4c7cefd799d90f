#pragma once
#include <QString>
#include <stdexcept>

// Every failure of the data layer: the text is what the operator sees in the error box.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& message);
    QString message() const;   // what() is the same text in UTF-8
};
