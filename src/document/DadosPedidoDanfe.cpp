/*
 * Builds the document builder's order data from one query row, upper-casing every column name and
 * converting each value with the integer, text, date-time or number helper.
 */
#include "document/DadosPedidoDanfe.h"

#include "document/ValorCampo.h"
#include "platform/dataset/FieldText.h"

DadosPedidoDanfe DadosPedidoDanfe::daLinha(const QVariantMap& linha)
{
    // Column names are compared without regard to case, as the data layer does.
    QVariantMap colunas;
    // Upper-cased keys let "filial_np" match FILIAL_NP; when two keys differ only in case, the one
    // later in the map's key order overwrites the earlier.
    for (auto i = linha.constBegin(); i != linha.constEnd(); ++i)
        colunas.insert(i.key().toUpper(), i.value());
    const auto v = [&colunas](const char* coluna) { return colunas.value(QString::fromLatin1(coluna)); };
    DadosPedidoDanfe d;
    d.filial = comoInteiro(v("FILIAL_NP"));
    d.numNota = valueText(v("NUMNOTA_NP"));
    d.serieNota = valueText(v("SERIENOTA_NP"));
    d.emissao = comoDataHora(v("EMISSAO_NS"));
    d.chaveNFe = valueText(v("CHAVE_NFE_NS"));
    d.numProtocolo = valueText(v("NUM_PROTOC_NFE_NS"));
    d.dataRecibo = comoDataHora(v("DTRECIBO_NFE_NS"));
    d.codRepresentante = valueText(v("REPRES_NS"));
    d.representante = valueText(v("NOME_RE"));
    d.prazo = valueText(v("PRAZO_NS"));
    d.valor = comoNumero(v("VALOR_NS"));
    return d;
}
