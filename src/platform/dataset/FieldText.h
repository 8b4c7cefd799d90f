#pragma once

#include <QString>
#include <QVariant>

// The text a record set shows for a stored value, as the workstation writes it: decimals with a comma and exactly
// their scale's digits, dates dd/MM/yyyy, date-times dd/MM/yyyy hh:mm:ss, times hh:mm:ss; "" for null.
QString valueText(const QVariant& value);
