/*
 * Each split yields at least one piece, so the list always has two or more entries.
 */
#include "document/LinhasAdicionais.h"

#include "routines/Entidades.h"

QStringList linhasAdicionais(const ElementoXml& infNFe)
{
    QStringList linhas;
    linhas << decodificaEntidades(infNFe.texto(u"infAdic/infAdFisco")).split(u';');
    linhas << decodificaEntidades(infNFe.texto(u"infAdic/infCpl")).split(u';');
    return linhas;
}
