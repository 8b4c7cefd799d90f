#pragma once
#include "document/DadosPedidoDanfe.h"

#include <QByteArray>
#include <QString>

// What a DANFE printed from its XML file alone takes from the file besides the document record.
struct XmlDanfe {
    // The order-row values, from the XML itself: the access key from the "Id" of infNFe without its "NFe" prefix
    // (or protNFe/infProt/chNFe), protocol number and receipt time from protNFe when present, invoice number, series
    // and issue date from ide, the invoice value from total/ICMSTot/vNF.
    DadosPedidoDanfe pedido;
    // The file records the invoice's cancellation by the tax authority: a cancellation event (110111) answered as
    // registered (135, 136, 155), or an authorisation protocol whose status is a cancellation (101, 151, 155). The
    // DANFE of such an invoice is marked as cancelled: it must not travel with the goods as valid.
    bool cancelada = false;
};

// One reading of the file. A document that is not well-formed gives what was read before the fault (the builder
// then reports the fault).
XmlDanfe lerXmlDanfe(const QByteArray& xml);
bool cancelamentoRegistradoNoArquivo(const QString& arquivo);   // false when the file cannot be read

// The report variable the DANFE template reads: "NFE_CANCELADA", true or false.
extern const QString kVariavelNFeCancelada;
