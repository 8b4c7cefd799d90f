#include "document/LimitesNFe.h"

#include <QHash>

namespace {

constexpr int kMaximoItens = 990;

const QHash<QString, int>& limites()
{
    static const QHash<QString, int> tabela = {
        {QStringLiteral("infCpl"), 5000}, {QStringLiteral("infAdFisco"), 2000}, {QStringLiteral("infAdProd"), 500},
        {QStringLiteral("xProd"), 120},   {QStringLiteral("cProd"), 60},       {QStringLiteral("natOp"), 60},
        {QStringLiteral("xNome"), 60},    {QStringLiteral("xFant"), 60},       {QStringLiteral("xLgr"), 60},
        {QStringLiteral("nro"), 60},      {QStringLiteral("xCpl"), 60},        {QStringLiteral("xBairro"), 60},
        {QStringLiteral("xMun"), 60},     {QStringLiteral("xEnder"), 60},
    };
    return tabela;
}

} // namespace

void verificaLimitesNFe(const ElementoXml& infNFe)
{
    int itens = 0;
    infNFe.cadaDescendente([&itens](const ElementoXml& e) {
        const QString nome = e.nome();
        if (nome == u"det" && ++itens > kMaximoItens)
            throw EXmlNFe(QStringLiteral("a NF-e tem mais de %1 itens, o máximo do leiaute").arg(kMaximoItens));
        const auto limite = limites().constFind(nome);
        if (limite == limites().constEnd())
            return;
        const qsizetype tamanho = e.tamanhoTexto();
        if (tamanho > *limite)
            throw EXmlNFe(QStringLiteral("o campo %1 tem %2 caracteres; o leiaute da NF-e admite no máximo %3")
                              .arg(nome)
                              .arg(tamanho)
                              .arg(*limite));
    });
}
