/*
 * Gives GoogleTest PrintTo overloads so failed comparisons show QString as quoted text and
 * QStringList as braces around its quoted items.
 */
#pragma once
#include <QString>
#include <QStringList>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QStringList& lista, std::ostream* os)
{
    *os << '{';
    for (const QString& texto : lista) {
        PrintTo(texto, os);
        *os << ' ';
    }
    *os << '}';
}
