/*
 * Test helpers that build field definitions and the check screen's item list. typedField sets only
 * a name and a type, and the other builders add size and required, precision and scale, or child
 * fields on top of it. buildItemList declares its fields, index and totals before createDataSet,
 * the same order the fixtures use. PrintTo lets gtest show QStrings as quoted text in failure
 * messages.
 */
#pragma once

#include "platform/dataset/RecordSet.h"

#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline FieldDef typedField(const QString& name, FieldType type)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    return def;
}

// A String field whose size is the number of characters it keeps; longer values are cut to this
// size, as the tests expect for PROD_IT and UN.
inline FieldDef textField(const QString& name, int size, bool required = false)
{
    FieldDef def = typedField(name, FieldType::String);
    def.size = size;
    def.required = required;
    return def;
}

inline FieldDef decimalField(const QString& name, int precision, int scale)
{
    FieldDef def = typedField(name, FieldType::Decimal);
    def.precision = precision;
    def.scale = scale;
    return def;
}

// A DataSet field: for each master row, the children become the fields of that row's own detail
// set.
inline FieldDef nestedField(const QString& name, const QList<FieldDef>& children)
{
    FieldDef def = typedField(name, FieldType::DataSet);
    def.children = children;
    return def;
}

// The check screen's item list: its fields, index and the two totals.
inline void buildItemList(RecordSet& items)
{
    items.setObjectName(QStringLiteral("cdsItens"));
    items.addField(textField(QStringLiteral("PROD_IT"), 8, true));
    items.addField(textField(QStringLiteral("PADRON_IT"), 5));
    items.addField(textField(QStringLiteral("TAM_IT"), 2));
    items.addField(decimalField(QStringLiteral("QTPED_IT"), 18, 4));
    items.addField(textField(QStringLiteral("DESC_PR"), 100));
    items.addField(typedField(QStringLiteral("QTCONF"), FieldType::Integer));
    items.addField(textField(QStringLiteral("CONFERIDO"), 1));
    // The four-field index puts rows in PROD_IT order first, which is why P1 comes before P2 in
    // the grid and in loaded sets.
    items.setIndexFieldNames(QStringLiteral("PROD_IT;PADRON_IT;TAM_IT;CONFERIDO"));
    // Totals are read back through aggregate(); SUM of a Decimal field gives a Decimal, and SUM of
    // an Integer field gives a whole number.
    items.addAggregate(QStringLiteral("TOT_PEDIDO"), QStringLiteral("SUM(QTPED_IT)"));
    items.addAggregate(QStringLiteral("TOT_CONFERIDO"), QStringLiteral("SUM(QTCONF)"));
    // Called after every field, the index and the totals have been declared.
    items.createDataSet();
}
