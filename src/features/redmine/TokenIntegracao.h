#pragma once
#include <QDate>
#include <QString>

// The day's token of the maker's services: MD5 of year + purpose + month + the shared word + day, in lower-case
// hexadecimal. The purpose is "integracao" for the integration service and the e-mail address for a code request.
QString tokenIntegracao(const QDate& dia, const QString& finalidade, const QString& palavra);
