#include "framework/CamposChaveLog.h"

#include <iterator>

namespace {

struct ChaveFixa
{
    const char* tabela;
    const char* campos;   // separated by ';'
};

// Tables of the ERP whose log keys are fixed by use. Every other table, the remaining ones of the ERP included,
// takes its key from the catalogue's primary key.
constexpr ChaveFixa kChavesFixas[] = {
    {"PEDVENDA", "NUM_PV"},
    {"ITENSPV", "PEDIDO_IT;ITEM_IT"},
    {"ITENSPVGRADE", "PEDIDO_IT;ITEM_IT;TAM_IT;QTPED_IT"},
    {"NOTASAI", "FILIAL_NS;DOCTO_NS;SERIE_NS"},
    {"PARAM", "GRUPO_PA;PARAM_PA"},
    {"CLIENTE", "COD_CL"},
    {"FORNECEDOR", "CODIGO"},
    {"FILIAL", "COD_FI"},
    {"TABELA", "NUM_TA;COD_TA"},
    {"PRODUTO_KIT", "ID_KT;ID_PRODUTO_KT;ID_PADRONIZ_KT"},
    {"LANCTO", "CODLANCTO_LA;DOCTO_LA;FILIAL_LA;CONTA_LA;DEBCRED_LA"},
};

} // namespace

QStringList camposChaveFixos(const QString& tabela)
{
    for (const ChaveFixa& chave : kChavesFixas)
        if (tabela.compare(QLatin1String(chave.tabela), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(chave.campos).split(u';');
    return {};
}

QStringList camposChaveLog(const QString& tabela, const std::function<QStringList(const QString&)>& chavePrimaria,
                           const QString& indiceDoConjunto)
{
    QStringList campos = camposChaveFixos(tabela);
    if (campos.isEmpty())
        campos = chavePrimaria(tabela.toUpper());
    if (campos.isEmpty())
        campos = indiceDoConjunto.split(u';', Qt::SkipEmptyParts);
    return campos;
}
