#pragma once

#include <QString>

// An XML decimal text ("1234.5": point as decimal separator, no grouping) formatted for print with a mask such as
// "###,###,##0.00": "0" a digit always shown, "#" a digit shown only when significant, "," in the integer part asks
// for thousands grouping, "." marks the decimal position. The value is rounded half away from zero to the mask's
// last decimal place; optional decimals drop their trailing zeros. Print separators are fixed: "," for decimals and
// "." for thousands ("1234.5" gives "1.234,50"). An empty or unreadable text counts as 0.
QString formataNumeroXml(const QString& mascara, const QString& texto);
