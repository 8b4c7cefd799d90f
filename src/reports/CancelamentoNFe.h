#pragma once
#include <QByteArray>
#include <QString>

// Whether an NF-e XML file carries the tax authority's record of the invoice's cancellation: a cancellation event
// (110111) answered as registered (135, 136, 155), or an authorisation protocol whose status is a cancellation
// (101, 151, 155). The DANFE of such an invoice is marked as cancelled: it must not travel with the goods as valid.
bool cancelamentoRegistrado(const QByteArray& xml);
bool cancelamentoRegistradoNoArquivo(const QString& arquivo);   // false when the file cannot be read

// The report variable the DANFE template reads: "NFE_CANCELADA", true or false.
extern const QString kVariavelNFeCancelada;
