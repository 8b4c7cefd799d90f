#pragma once
#include <QString>

// Decodes the character references that remain in invoice XML texts escaped twice: "&amp;", "&lt;", "&gt;", "&quot;",
// "&#39;", the named accented letters of Portuguese, "&#X26;", "&#xD" and "<br />" (removed), and decimal references
// "&#N" (up to four digits plus the one character after them) as the Windows-1252 character of code N, removed when N
// is 0 or above 255. An "&#" not followed by a digit is kept as it is. Other named references ("&nbsp;") stay.
QString decodificaEntidades(const QString& texto);
