/*
 * Checks an invoice element against the layout's limits in one walk over its descendants, throwing
 * EXmlNFe at the first breach. The walk counts det items, tests each listed number against its
 * type's digit counts and measures each listed text against its character limit, keeping track of
 * the current item so number errors can name it.
 */
#include "document/LimitesNFe.h"

#include <QString>

namespace {

// The 991st det element refuses the file; 990 pass.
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

// Linear search over the fourteen entries; null means the element's text has no limit.
const Limite* limiteDe(const QString& nome)
{
    for (const Limite& l : kLimites)
        if (nome == l.campo)
            return &l;
    return nullptr;
}

// The numbers the DANFE prints, with the integer digits and decimals their type in the layout allows (TDec_1302,
// TDec_1104v, TDec_1110v, TDec_0302a04, TDec_1203; qVol is a plain count).
struct FormatoNumero {
    QLatin1String campo;
    int inteiros;
    int decimais;
};

const FormatoNumero kNumeros[] = {
    {QLatin1String("qCom"), 11, 4},   {QLatin1String("vUnCom"), 11, 10}, {QLatin1String("vProd"), 13, 2},
    {QLatin1String("vDesc"), 13, 2},  {QLatin1String("vBC"), 13, 2},     {QLatin1String("vICMS"), 13, 2},
    {QLatin1String("pICMS"), 3, 4},   {QLatin1String("vIPI"), 13, 2},    {QLatin1String("pIPI"), 3, 4},
    {QLatin1String("vBCST"), 13, 2},  {QLatin1String("vST"), 13, 2},     {QLatin1String("vFrete"), 13, 2},
    {QLatin1String("vSeg"), 13, 2},   {QLatin1String("vOutro"), 13, 2},  {QLatin1String("vNF"), 13, 2},
    {QLatin1String("vICMSDeson"), 13, 2}, {QLatin1String("vDup"), 13, 2}, {QLatin1String("pesoB"), 12, 3},
    {QLatin1String("pesoL"), 12, 3},  {QLatin1String("qVol"), 15, 0},
};

// Null means the element is not a printed number and its form is not checked.
const FormatoNumero* formatoDe(const QString& nome)
{
    for (const FormatoNumero& f : kNumeros)
        if (nome == f.campo)
            return &f;
    return nullptr;
}

// Digits, then at most one point and decimals: no sign, exponent, blank, NaN or infinity. Empty is an absent value.
bool numeroDoLeiaute(const ElementoXml& e, const FormatoNumero& formato)
{
    // Length is checked before the text is built: for vProd (13 integers, 2 decimals) anything
    // longer than 16 characters is refused unread.
    if (e.tamanhoTexto() > formato.inteiros + 1 + formato.decimais)
        return false;
    const QString texto = e.texto();
    const qsizetype ponto = texto.indexOf(u'.');
    const qsizetype inteiros = ponto < 0 ? texto.size() : ponto;
    const qsizetype decimais = ponto < 0 ? 0 : texto.size() - ponto - 1;
    if (texto.isEmpty())
        return true;
    // With vProd (13, 2): "10.5" passes, "10." has no decimals and fails, ".5" has no integer
    // digit and fails, "10.123" has three decimals and fails.
    if (inteiros < 1 || inteiros > formato.inteiros || (ponto >= 0 && (decimais < 1 || decimais > formato.decimais)))
        return false;
    // Every other character must be an ASCII digit, which rejects signs, exponents, blanks and a
    // second point.
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (i != ponto && !(texto[i] >= u'0' && texto[i] <= u'9'))
            return false;
    return true;
}

[[noreturn]] void recusaNumero(const ElementoXml& infNFe, const ElementoXml& e, const FormatoNumero& formato, int item)
{
    const QString texto = e.texto();
    // Long texts are cut to 40 characters plus "..." in the message.
    const QString mostrado = texto.size() > 40 ? texto.left(40) + QStringLiteral("...") : texto;
    const QString forma = formato.decimais == 0
        ? QStringLiteral("até %1 dígitos, sem decimais").arg(formato.inteiros)
        : QStringLiteral("até %1 dígitos inteiros e %2 decimais, separados por ponto").arg(formato.inteiros).arg(formato.decimais);
    // An item of 0 leaves out the item part, so header totals are named without one.
    throw EXmlNFe(QStringLiteral("o campo %1%2 da NF-e %3 tem \"%4\", que não é um número do leiaute (%5)")
                      .arg(e.nome(), item > 0 ? QStringLiteral(" do item %1").arg(item) : QString(),
                           infNFe.texto(u"ide/nNF"), mostrado, forma));
}

} // namespace

void verificaLimitesNFe(const ElementoXml& infNFe)
{
    int itens = 0;
    int item = 0;   // the item whose elements are being read, 0 outside them
    infNFe.cadaDescendente([&](const ElementoXml& e) {
        const QString nome = e.nome();
        // Each det starts a new item: the counter numbers it from 1 and it becomes the current
        // item for the elements beneath it.
        if (nome == u"det" && (item = ++itens) > kMaximoItens)
            throw EXmlNFe(QStringLiteral("a NF-e tem mais de %1 itens, o máximo do leiaute").arg(kMaximoItens));
        // From total on, elements are reported without an item number.
        if (nome == u"total")
            item = 0;
        // A number of the wrong form throws before any length limit is looked at; no name is in
        // both tables.
        if (const FormatoNumero* formato = formatoDe(nome); formato && !numeroDoLeiaute(e, *formato))
            recusaNumero(infNFe, e, *formato, item);
        const Limite* limite = limiteDe(nome);
        if (!limite)
            return;
        // Counted in characters of the text without building it.
        const qsizetype tamanho = e.tamanhoTexto();
        if (tamanho > limite->caracteres)
            throw EXmlNFe(QStringLiteral("o campo %1 tem %2 caracteres; o leiaute da NF-e admite no máximo %3")
                              .arg(nome)
                              .arg(tamanho)
                              .arg(limite->caracteres));
    });
}
