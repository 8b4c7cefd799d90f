#pragma once
#include "document/DadosPedidoDanfe.h"

#include <QByteArray>

// The order-row values of a DANFE printed from its XML file alone, taken from the XML itself: the access key from
// the "Id" of infNFe without its "NFe" prefix (or protNFe/infProt/chNFe), protocol number and receipt time from
// protNFe when present, invoice number, series and issue date from ide, the invoice value from total/ICMSTot/vNF.
// A document that is not well-formed gives what was read before the fault (the builder then reports it).
DadosPedidoDanfe pedidoDoXml(const QByteArray& xml);
