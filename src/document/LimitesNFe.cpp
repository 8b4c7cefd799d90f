#include "document/LimitesNFe.h"

#include <QString>

namespace {

constexpr int kMaximoItens = 990;

struct Limite {
    QLatin1String campo;
    int caracteres;
};

// Compared in place: most elements have none of these names, and a length that differs ends the comparison at once
// (hashing every element's name cost more than the whole check).
const Limite kLimites[] = {
    {QLatin1String("infCpl"), 5000}, {QLatin1String("infAdFisco"), 2000}, {QLatin1String("infAdProd"), 500},
    {QLatin1String("xProd"), 120},   {QLatin1String("cProd"), 60},        {QLatin1String("natOp"), 60},
    {QLatin1String("xNome"), 60},    {QLatin1String("xFant"), 60},        {QLatin1String("xLgr"), 60},
    {QLatin1String("nro"), 60},      {QLatin1String("xCpl"), 60},         {QLatin1String("xBairro"), 60},
    {QLatin1String("xMun"), 60},     {QLatin1String("xEnder"), 60},
};

const Limite* limiteDe(const QString& nome)
{
    for (const Limite& l : kLimites)
        if (nome == l.campo)
            return &l;
    return nullptr;
}

} // namespace

void verificaLimitesNFe(const ElementoXml& infNFe)
{
    int itens = 0;
    infNFe.cadaDescendente([&itens](const ElementoXml& e) {
        const QString nome = e.nome();
        if (nome == u"det" && ++itens > kMaximoItens)
            throw EXmlNFe(QStringLiteral("a NF-e tem mais de %1 itens, o máximo do leiaute").arg(kMaximoItens));
        const Limite* limite = limiteDe(nome);
        if (!limite)
            return;
        const qsizetype tamanho = e.tamanhoTexto();
        if (tamanho > limite->caracteres)
            throw EXmlNFe(QStringLiteral("o campo %1 tem %2 caracteres; o leiaute da NF-e admite no máximo %3")
                              .arg(nome)
                              .arg(tamanho)
                              .arg(limite->caracteres));
    });
}
