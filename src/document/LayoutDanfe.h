#pragma once

#include "platform/FieldType.h"

#include <QList>

class RecordSet;

// The DANFE document record: the contract between the document builder and the report templates, which read these
// field names. Text fields have fixed sizes; longer values are cut when stored.

// cdsDados: the header record, with the nested lists ITENS (cdsItensXml) and DADOS_ADICIONAIS (cdsDadosAdic).
QList<FieldDef> camposDados();
QList<FieldDef> camposItensXml();

// The columns of cdsItensXml in layout order, so that the item step writes them by position.
enum ColunaItem {
    ItemCodigo, ItemDescricao, ItemClasFiscal, ItemCst, ItemUn, ItemQtde, ItemPrecoUnit, ItemPrecoTot, ItemAliqIcms,
    ItemAliqIpi, ItemValorIpi, ItemPercDescto, ItemCfop, ItemNcm, ItemBaseIcms, ItemValorIcms, ItemInfAdic,
    ItemMensagemConting, ItemVrDescto, ItemItem
};
QList<FieldDef> camposDadosAdic();

// Gives the record set the header layout (fields only; the caller creates or empties it).
void defineCamposDados(RecordSet& cdsDados);
