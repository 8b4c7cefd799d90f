#pragma once
#include <QString>
#include <QStringList>

// A statement's ":NAME" parameters taken out of its text: the engine receives `text`, where each parameter is a '?',
// and `positions` names each '?' in order, as written (a name that repeats appears once per occurrence).
// Colons inside quoted literals ('now'), quoted identifiers, comments and "::" are left alone.
struct SqlParameters {
    QString text;
    QStringList positions;
};

SqlParameters parseSqlParameters(const QString& sql);
