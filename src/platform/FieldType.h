#pragma once
#include <QList>
#include <QString>

// Field types of statements' results and of in-memory record sets. Values travel as QVariant:
// String/Memo -> QString; Integer -> int; LargeInt -> qlonglong; Decimal -> Decimal; Float -> double; Date -> QDate;
// Time -> QTime; DateTime -> QDateTime (local time, milliseconds kept); Boolean -> bool; Blob -> QByteArray;
// null -> QVariant() (invalid).
enum class FieldType { String, Integer, LargeInt, Decimal, Float, Date, Time, DateTime, Boolean, Memo, Blob, DataSet };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;        // String: max characters (longer values are cut when stored)
    int precision = 0;   // Decimal
    int scale = 0;       // Decimal: digits after the point
    bool required = false;
    QList<FieldDef> children; // DataSet fields: the nested record set's fields
};
