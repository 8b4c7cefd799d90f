/*
 * Derives DANFE header values from the invoice element through paths that read as empty when
 * absent, so a missing branch gives an empty or default result, not an error.
 */
#include "document/LeituraNFe.h"

QString enderecoXml(const ElementoXml& endereco)
{
    // A missing street or number still leaves the ", " separator: with only nro "12" the result is
    // ", 12".
    QString texto = endereco.texto(u"xLgr") + QStringLiteral(", ") + endereco.texto(u"nro");
    const QString complemento = endereco.texto(u"xCpl");
    if (!complemento.isEmpty())
        texto += u'-' + complemento;
    return texto;
}

QString listaCFOP(const ElementoXml& infNFe)
{
    QString lista;
    for (ElementoXml e = infNFe.primeiroFilho(); e.existe(); e = e.proximoIrmao()) {
        if (e.nome() != u"det")
            continue;
        const QString cfop = e.texto(u"prod/CFOP");
        if (cfop.isEmpty() || lista.contains(cfop))
            continue;
        if (!lista.isEmpty())
            lista += u'/';
        lista += cfop;
    }
    return lista;
}

bool pagamentoAVista(const ElementoXml& infNFe)
{
    const ElementoXml indPag = infNFe.caminho(u"pag/detPag/indPag");
    // temConteudo decides, so an empty newer indicator falls back to ide/indPag.
    if (indPag.temConteudo())
        return indPag.texto() == u"0";
    return infNFe.texto(u"ide/indPag") == u"0";
}

bool pagamentoOutros(const ElementoXml& infNFe)
{
    const ElementoXml indPagAntigo = infNFe.caminho(u"ide/indPag");
    if (!indPagAntigo.temConteudo() && !infNFe.caminho(u"pag/detPag/indPag").temConteudo())
        return true;
    return indPagAntigo.texto() == u"2";
}
