#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

// The values of the current order row (the check screen's order statement) that the document builder reads.
struct DadosPedidoDanfe {
    int filial = 0;             // FILIAL_NP: branch of the invoice
    QString numNota;            // NUMNOTA_NP
    QString serieNota;          // SERIENOTA_NP
    QDateTime emissao;          // EMISSAO_NS: gives the month folder of the XML file
    QString chaveNFe;           // CHAVE_NFE_NS: the 44-digit access key, also the XML file name
    QString numProtocolo;       // NUM_PROTOC_NFE_NS
    QDateTime dataRecibo;       // DTRECIBO_NFE_NS
    QString codRepresentante;   // REPRES_NS
    QString representante;      // NOME_RE
    QString prazo;              // PRAZO_NS
    double valor = 0;           // VALOR_NS, read as a number

    // From a row keyed by the order statement's column names, in any case (absent or null columns read as empty or 0).
    static DadosPedidoDanfe daLinha(const QVariantMap& linha);
};
