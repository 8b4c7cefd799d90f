#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// The runs of an SQL text as the engine reads it: quoted literals ('...'), quoted identifiers ("..."), comments
// (-- to the end of the line, /* ... */) and the code between them. A doubled quote stays inside its run; an
// unclosed run ends with the text.
enum class TrechoSql { Codigo, Literal, Identificador, Comentario };

// Calls `trecho` for each run of `sql` in order, with its kind and its bounds [inicio, fim).
void percorrerSql(QStringView sql, const std::function<void(TrechoSql tipo, qsizetype inicio, qsizetype fim)>& trecho);

// The text as one SQL string literal: between single quotes, each quote of it doubled.
QString literalSql(QStringView texto);

// A statement's ":NAME" parameters taken out of its text: the engine receives `text`, where each parameter is a '?',
// and `positions` names each '?' in order, as written (a name that repeats appears once per occurrence).
// Colons inside quoted literals ('now'), quoted identifiers, comments and "::" are left alone, and so is the body of an
// EXECUTE BLOCK: there ":NAME" is the block's own variable; its parameters are those of its header
// ("execute block (PED varchar(8) = :PED) returns (...) as ...").
struct SqlParameters {
    QString text;
    QStringList positions;
};

SqlParameters parseSqlParameters(const QString& sql);
