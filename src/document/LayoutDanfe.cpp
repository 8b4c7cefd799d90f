/*
 * Builds the field definitions of the DANFE record: a header list with two nested lists, items and
 * additional information, whose text sizes are the points where stored values are cut. Small
 * helpers make a sized text field, a field of another type, or a nested list that carries its own
 * children. defineCamposDados resets a record set and adds the header fields in this order.
 */
#include "document/LayoutDanfe.h"

#include "platform/dataset/RecordSet.h"

namespace {

// Every text field is a String with a fixed size; no other property is set.
FieldDef texto(const QString& nome, int tamanho)
{
    FieldDef f;
    f.name = nome;
    f.type = FieldType::String;
    f.size = tamanho;
    return f;
}

// Sets no size, for the Memo, Integer, Blob and list fields whose length is not fixed here.
FieldDef doTipo(const QString& nome, FieldType tipo)
{
    FieldDef f;
    f.name = nome;
    f.type = tipo;
    return f;
}

// A list is a DataSet field whose children are the nested record's fields, so the nested layout
// travels inside the header definition.
FieldDef lista(const QString& nome, const QList<FieldDef>& campos)
{
    FieldDef f = doTipo(nome, FieldType::DataSet);
    f.children = campos;
    return f;
}

} // namespace

QList<FieldDef> camposItensXml()
{
    // The order must match the ColunaItem enum, since the item step writes columns by position:
    // inserting or moving an entry shifts every later index (ItemItem is 19, the twentieth entry).
    return {
        texto("CODIGO", 60),
        texto("DESCRICAO", 136),
        texto("CLASFISCAL", 3),
        texto("CST", 4),
        texto("UN", 3),
        texto("QTDE", 60),
        texto("PRECOUNIT", 15),
        texto("PRECOTOT", 35),
        texto("ALIQICMS", 8),
        texto("ALIQIPI", 8),
        texto("VALORIPI", 15),
        texto("PERCDESCTO", 8),
        texto("CFOP", 5),
        texto("NCM", 15),
        texto("BASEICMS", 15),
        texto("VALORICMS", 15),
        doTipo("INFADIC", FieldType::Memo),
        texto("MENSAGEM_CONTING", 1),
        texto("VRDESCTO", 20),
        doTipo("ITEM", FieldType::Integer),
    };
}

QList<FieldDef> camposDadosAdic()
{
    // The additional-information list holds a single Memo column with no fixed length.
    return {doTipo("INFORMACAO", FieldType::Memo)};
}

QList<FieldDef> camposDados()
{
    QList<FieldDef> c = {
        texto("ENT_SAI_NOVO", 1),
        texto("ENT_SAI", 1),
        texto("NUMNOTA", 9),
        texto("NUM_VIA", 5),
        texto("SERIE", 3),
        texto("CFOP", 11),
        texto("NATOPER", 100),
        texto("EMISSAO", 20),
        texto("DATASAIDA", 20),
        texto("HORASAIDA", 8),
        texto("INSCSUBST", 15),
        texto("DEST_NOME", 100),
        texto("DEST_ENDER", 180),
        texto("DEST_BAIRRO", 30),
        texto("DEST_CIDADE", 30),
        texto("DEST_CEP", 9),
        texto("DEST_UF", 2),
        texto("DEST_CNPJ", 18),
        texto("DEST_INSC", 18),
        texto("DEST_FONE", 15),
    };
    // Eight instalment slots of three fields each, so n=1 gives NUMDUP1, VENCDUP1 and VALORDUP1,
    // and the block adds 24 fields.
    for (int n = 1; n <= 8; ++n) {
        c << texto(QStringLiteral("NUMDUP%1").arg(n), 10) << texto(QStringLiteral("VENCDUP%1").arg(n), 10)
          // Every instalment value gets room for millions: a narrower field would cut an amount in the middle.
          << texto(QStringLiteral("VALORDUP%1").arg(n), 15);
    }
    c << texto("BASECALCICMS", 15) << texto("VALORICMS", 15) << texto("BASEICMSSUBST", 15)
      << texto("VALORICMSSUBST", 15) << texto("VALORMERC", 15) << texto("VALORFRETE", 15) << texto("VALORSEGURO", 15)
      << texto("VALORDESP", 15) << texto("VALORIPI", 15) << texto("VALORNOTA", 15) << texto("VALORDESCONTO", 15)
      << texto("VALOR_ICMS_DESON", 15) << texto("NOMETRANSP", 40) << texto("TPFRETE", 1) << texto("TPFRETE_NOVO", 50)
      << texto("PLACA", 8) << texto("UFPLACA", 2) << texto("UFTRANSP", 2) << texto("CNPJTRANSP", 18)
      << texto("ENDERTRANSP", 40) << texto("CIDTRANSP", 30) << texto("INSCTRANSP", 15) << texto("QTDEVOL", 15)
      << texto("ESPECIEVOL", 20) << texto("MARCA", 40) << texto("NUMEROVOL", 20) << texto("PESOBRUTO", 15)
      << texto("PESOLIQ", 15) << texto("PRAZO", 30) << texto("NUMPEDCLI", 15) << texto("TOMADORFRETE", 40);
    // Fifteen DESC_CF slots, DESC_CF1 to DESC_CF15, of 20 characters each.
    for (int n = 1; n <= 15; ++n)
        c << texto(QStringLiteral("DESC_CF%1").arg(n), 20);
    c << texto("FRETECALC", 15) << texto("BASEICMSFRETE", 15) << texto("ALIQICMSFRETE", 15)
      << texto("VRICMSFRETE", 15) << texto("REPRESENTANTE", 40) << texto("REPRES_CODIGO", 3)
      << texto("REDESPACHO", 40) << texto("REDESPENDER", 40) << texto("REDESPCID", 30) << texto("REDESPUF", 2)
      << texto("REDESPFONE", 14);
    // Eight DADOSAD lines of 100 characters each.
    for (int n = 1; n <= 8; ++n)
        c << texto(QStringLiteral("DADOSAD%1").arg(n), 100);
    // The nested lists are ordinary entries of the header: ITENS carries camposItensXml and
    // DADOS_ADICIONAIS carries camposDadosAdic as children.
    c << texto("ENDERENTREGA", 136) << lista("ITENS", camposItensXml()) << texto("CHAVE_NFE", 44)
      << texto("NUM_PROTOC_NFE", 20) << texto("DATA_PROTOC_NFE", 20) << texto("MENS_HOMOLOG", 25)
      << texto("EMIT_CNPJ", 18) << texto("EMIT_INSC", 15) << texto("EMIT_NOME", 40) << texto("EMIT_ENDER", 180)
      << texto("EMIT_BAIRRO", 50) << texto("EMIT_CIDADE", 30) << texto("EMIT_UF", 2) << texto("EMIT_FONE", 15)
      << texto("EMIT_LOGO", 100) << texto("EMIT_CEP", 9) << texto("CHAVE_NFE_EDIT", 60) << texto("MENS_CONTING", 80)
      << texto("TXT_RECIBO", 120) << lista("DADOS_ADICIONAIS", camposDadosAdic())
      << texto("CHAVE_NFE_FORMATADA", 100) << texto("EMIT_SITE", 100) << texto("EMIT_EMAIL", 100)
      << texto("TRANSP_ANTT", 50) << texto("AGRUPAMENTO", 20) << texto("EMIT_COMPL", 60) << texto("NUMPEDIDO", 50)
      << texto("VALOR_EXTENSO", 300) << texto("DEST_ENT_CNPJ", 18) << texto("DEST_ENT_ENDER", 180)
      << texto("DEST_ENT_BAIRRO", 30) << texto("DEST_ENT_NUMERO", 10) << texto("DEST_ENT_CODMUN", 20)
      << texto("DEST_ENT_UF", 2) << texto("DEST_ENT_CIDADE", 30) << texto("DEST_ENT_COMPL", 30)
      << texto("RASTREIO_PLP", 20) << texto("RASTREIO_TRACKING", 20) << texto("DEST_NUMERO", 10)
      << texto("DEST_COMPL", 30) << doTipo("ETIQUETA_LOGIST_ZPL", FieldType::Blob);
    return c;
}

void defineCamposDados(RecordSet& cdsDados)
{
    // Clearing first means the record set keeps none of the fields it had before the layout is
    // added again.
    cdsDados.clearFields();
    for (const FieldDef& f : camposDados())
        cdsDados.addField(f);
}
