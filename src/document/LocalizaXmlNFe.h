#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Where the invoicing side keeps an invoice's XML: the branch folder, the issue month ("yyyymm"), the access key.
QString caminhoBaseXmlNFe(const QString& dirNFe, const QDateTime& emissao, const QString& chaveNFe);

// The file names tried, in this order: base + "-nfe.xml", "-nfeProc.xml", "-NFe-protocolo.xml".
QStringList candidatosXmlNFe(const QString& base);

// The first candidate that exists, or "" when none does. A folder or name that differs only in letter case (files
// copied from a case-insensitive share) is accepted when the exact name is not there.
QString localizaXmlNFe(const QString& base);
