/*
 * A masked line edit whose text is converted to and from QDate in dd/MM/yyyy.
 */
#include "framework/widgets/CampoData.h"

#include <algorithm>

CampoData::CampoData(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

bool CampoData::Vazio() const
{
    const QString texto = text();
    // Any digit makes the field non-empty, so a partly typed date is not taken for empty.
    return std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

// Partial text, or a day that does not exist such as 31/02, gives an invalid QDate.
QDate CampoData::Data() const { return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy")); }

void CampoData::SetData(const QDate& data)
{
    if (data.isValid())
        setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    else
        clear();
}
