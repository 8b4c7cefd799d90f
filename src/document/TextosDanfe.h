#pragma once

#include <QDateTime>
#include <QString>

// Small text conversions of the DANFE header: dates, access key, freight. Pure functions.

// "YYYY-MM-DD" (exactly 10 characters) to "DD/MM/YYYY"; any other length gives "".
QString dataXml(const QString& texto);

// "2024-05-17T14:03:22-03:00" to "17/05/2024 14:03:22" (the time zone is dropped); shorter than 12 characters: as is.
QString dataHoraXml(const QString& texto);

// The order row's receipt date-time as "dd/mm/yyyy hh:mm"; a missing one is the calendar's zero, "30/12/1899 00:00".
QString dataHoraProtocolo(const QDateTime& recibo);

// Groups of 4 characters joined by single spaces ("" stays "").
QString agrupaChave(const QString& chave);

// Characters 1-44 in 11 groups of 4; a text shorter than 44 characters is returned unchanged.
QString formataChaveNFe(const QString& chave);

// "1" for modFrete "0", "2" for anything else.
QString tipoFrete(const QString& modFrete);

// The freight mode as printed; mode "1" reads "Remetente" on an entry invoice (tpNF "0"), "Destinatario" otherwise.
QString descricaoFrete(const QString& modFrete, const QString& tpNF);
