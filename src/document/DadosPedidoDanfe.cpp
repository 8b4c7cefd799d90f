#include "document/DadosPedidoDanfe.h"

#include "document/ValorCampo.h"
#include "platform/db/Query.h"

DadosPedidoDanfe DadosPedidoDanfe::daLinha(const QVariantMap& linha)
{
    // Column names are compared without regard to case, as the data layer does.
    QVariantMap colunas;
    for (auto i = linha.constBegin(); i != linha.constEnd(); ++i)
        colunas.insert(i.key().toUpper(), i.value());
    const auto v = [&colunas](const char* coluna) { return colunas.value(QString::fromLatin1(coluna)); };
    DadosPedidoDanfe d;
    d.filial = comoInteiro(v("FILIAL_NP"));
    d.numNota = comoTexto(v("NUMNOTA_NP"));
    d.serieNota = comoTexto(v("SERIENOTA_NP"));
    d.emissao = comoDataHora(v("EMISSAO_NS"));
    d.chaveNFe = comoTexto(v("CHAVE_NFE_NS"));
    d.numProtocolo = comoTexto(v("NUM_PROTOC_NFE_NS"));
    d.dataRecibo = comoDataHora(v("DTRECIBO_NFE_NS"));
    d.codRepresentante = comoTexto(v("REPRES_NS"));
    d.representante = comoTexto(v("NOME_RE"));
    d.prazo = comoTexto(v("PRAZO_NS"));
    d.valor = comoNumero(v("VALOR_NS"));
    return d;
}

DadosPedidoDanfe DadosPedidoDanfe::daConsulta(const Query& sqlPed)
{
    QVariantMap linha;
    const auto& campos = sqlPed.fields();
    for (int i = 0; i < campos.size(); ++i)
        linha.insert(campos[i].name, sqlPed.value(i));
    return daLinha(linha);
}
