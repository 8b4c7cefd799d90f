/*
 * Fills the DANFE record set from an NF-e XML document. All four public entry points first reset
 * the record set with preparaDados, then either find the file from the branch folder, issue month
 * and access key, read a given file, or parse bytes already in memory; every path meets in
 * montaDocumento. That checks the root element, the limits, the environment and the emission type,
 * and returns a non-Montado result without appending anything when one of these checks stops it.
 * Otherwise it appends and posts one header record, then fills the nested additional-information
 * and item lists of that same record. A Montagem carries the per-run state between the header
 * steps.
 */
#include "document/MontadorDanfe.h"

#include "document/FormataNumeroXml.h"
#include "document/LayoutDanfe.h"
#include "document/LeituraNFe.h"
#include "document/LimitesNFe.h"
#include "document/LinhasAdicionais.h"
#include "document/LocalizaXmlNFe.h"
#include "document/PedidosDaNota.h"
#include "document/TextosDanfe.h"
#include "platform/dataset/RecordSet.h"
#include "platform/paths/CaminhoSemCaixa.h"
#include "platform/text/Win1252.h"
#include "routines/CgcCpf.h"
#include "routines/DataSetRotinas.h"
#include "routines/Entidades.h"
#include "routines/Texto.h"
#include "routines/ValorPorExtenso.h"

#include <algorithm>

namespace {

// Masks handed to formataNumeroXml: money values and totals, weights, item quantities, and unit
// prices (also used for item discounts).
const QString mascaraValor = QStringLiteral("###,###,##0.00");
const QString mascaraPeso = QStringLiteral("###,###,##0.000");
const QString mascaraQuantidade = QStringLiteral("###,###,##0.####");
const QString mascaraPreco = QStringLiteral("###,###,##0.00########");

// Only texts holding "&", "#" or "<" have references to decode; most invoice texts have none.
QString decodifica(const QString& texto)
{
    const bool temReferencia = std::any_of(texto.begin(), texto.end(), [](QChar c) {
        return c == u'&' || c == u'#' || c == u'<';
    });
    return temReferencia ? decodificaEntidades(texto) : texto;
}

// The quoted invoice number followed by the given complement, so every message starts the same
// way, e.g. numNota 123 gives Arquivo XML da nota "123" followed by the complement.
QString mensagemDaNota(const QString& numNota, const QString& complemento)
{
    return QStringLiteral("Arquivo XML da nota \"") + numNota + u'"' + complemento;
}

// The page count printed in NUM_VIA, estimated before the header is built.
int estimaPaginas(const ElementoXml& infNFe, int itensPorPagina, int linhasAdicionais)
{
    // Counts only det elements; the counter resets to 0 on the item that overflows, so with 25 per
    // page items 1-25 stay on page 1, item 26 opens page 2, and item 52 opens page 3.
    int paginas = 1;
    int naPagina = 0;
    for (ElementoXml e = infNFe.primeiroFilho(); e.existe(); e = e.proximoIrmao()) {
        if (e.nome() != u"det")
            continue;
        if (++naPagina > itensPorPagina) {
            ++paginas;
            naPagina = 0;
        }
    }
    // More than five additional-information lines per estimated page adds one page: 1 page with 6
    // lines gives 2, while 2 pages with 10 lines stay at 2.
    if (linhasAdicionais > 5 * paginas)
        ++paginas;
    return paginas;
}

QString cnpjEmitente(const ElementoXml& infNFe)
{
    const QString cnpj = infNFe.texto(u"emit/CNPJ");
    // The CNPJ when present, otherwise the CPF; either one goes through formataCGCCPF.
    return formataCGCCPF(cnpj.isEmpty() ? infNFe.texto(u"emit/CPF") : cnpj);
}

QString cnpjDestinatario(const ElementoXml& infNFe)
{
    const QString cnpj = infNFe.texto(u"dest/CNPJ");
    if (!cnpj.isEmpty())
        return formataCGCCPF(cnpj);
    // A foreign id is returned as written, without formataCGCCPF.
    const QString estrangeiro = infNFe.texto(u"dest/idEstrangeiro");
    if (!estrangeiro.isEmpty())
        return estrangeiro;
    return formataCGCCPF(infNFe.texto(u"dest/CPF"));
}

QString cnpjTransportadora(const ElementoXml& infNFe)
{
    // The CPF is preferred over the CNPJ, and neither is passed through formataCGCCPF.
    const QString cpf = infNFe.texto(u"transp/transporta/CPF");
    return cpf.isEmpty() ? infNFe.texto(u"transp/transporta/CNPJ") : cpf;
}

} // namespace

// Per-run state; the references point at the caller's arguments, so a Montagem must not outlive
// the montaDocumento call that builds it.
struct MontadorDanfe::Montagem {
    ElementoXml infNFe;
    const DadosPedidoDanfe& pedido;
    const DadosFilialDanfe& filial;
    const ConfiguracaoDanfe& configuracao;
    QStringList linhas;     // additional-information lines
    // The estimated page count; pagina is raised once per header built, so it only ever reaches 1
    // here.
    int paginas = 1;
    int pagina = 0;
    bool aVista = false;    // cash payment
    bool outros = false;    // other forms of payment
};

// Keeps a reference to cdsDados, so the record set must outlive the builder; conexao may be null.
MontadorDanfe::MontadorDanfe(RecordSet& cdsDados, Connection* conexao) : m_cdsDados(cdsDados), m_conexao(conexao) {}

// Field definitions are created only when the record set has none, so later runs reuse the
// definitions from the first run.
void MontadorDanfe::preparaDados()
{
    // Each run starts from an empty document, its nested lists included.
    if (m_cdsDados.fieldDefs().isEmpty())
        defineCamposDados(m_cdsDados);
    preparaDataSet(m_cdsDados, QString(), false);
}

ResultadoDanfe MontadorDanfe::MontarDanfe(const DadosPedidoDanfe& pedido, const ConfiguracaoDanfe& configuracao)
{
    preparaDados();
    // Without a connection the branch data is default-constructed, so every path built from it,
    // such as the XML folder and the logo, starts from empty values.
    const DadosFilialDanfe filial = m_conexao ? DadosFilialDanfe::carregar(*m_conexao, pedido.filial) : DadosFilialDanfe{};
    return localizaEMonta(pedido, filial, configuracao);
}

ResultadoDanfe MontadorDanfe::MontarDanfe(const DadosPedidoDanfe& pedido, const DadosFilialDanfe& filial,
                                          const ConfiguracaoDanfe& configuracao)
{
    preparaDados();
    return localizaEMonta(pedido, filial, configuracao);
}

ResultadoDanfe MontadorDanfe::montarDoArquivo(const QString& arquivo, const DadosPedidoDanfe& pedido,
                                              const DadosFilialDanfe& filial, const ConfiguracaoDanfe& configuracao)
{
    preparaDados();
    return montaArquivo(arquivo, pedido, filial, configuracao);
}

ResultadoDanfe MontadorDanfe::montarDoConteudo(const QByteArray& xml, const DadosPedidoDanfe& pedido,
                                               const DadosFilialDanfe& filial, const ConfiguracaoDanfe& configuracao)
{
    preparaDados();
    // No file name is involved here, so the result's arquivo stays empty.
    return montaDocumento(DocumentoXml::interpretar(xml), pedido, filial, configuracao);
}

ResultadoDanfe MontadorDanfe::localizaEMonta(const DadosPedidoDanfe& pedido, const DadosFilialDanfe& filial,
                                             const ConfiguracaoDanfe& configuracao)
{
    // The branch's stored folder is mapped to this station's folder before the month and key are
    // appended.
    const QString base = caminhoBaseXmlNFe(configuracao.caminhos.local(filial.dirNFe), pedido.emissao, pedido.chaveNFe);
    const QString arquivo = localizaXmlNFe(base);
    // Support sees at once whether the folder mapping or the file is wrong.
    if (arquivo.isEmpty())
        return {SituacaoDanfe::XmlNaoLocalizado,
                mensagemDaNota(pedido.numNota, QStringLiteral(" não localizado: %1 (nem -nfeProc.xml, nem -NFe-protocolo.xml).")
                                                   .arg(candidatosXmlNFe(base).first())),
                {}};
    return montaArquivo(arquivo, pedido, filial, configuracao);
}

ResultadoDanfe MontadorDanfe::montaArquivo(const QString& arquivo, const DadosPedidoDanfe& pedido,
                                           const DadosFilialDanfe& filial, const ConfiguracaoDanfe& configuracao)
{
    // Only the call inside the try block gets its EXmlNFe wrapped with the file name; whatever
    // carregar raises passes through as it is.
    const DocumentoXml documento = DocumentoXml::carregar(arquivo);
    try {
        ResultadoDanfe resultado = montaDocumento(documento, pedido, filial, configuracao);
        // The file name is attached to every result returned here, including the early homologação
        // and contingência ones.
        resultado.arquivo = arquivo;
        return resultado;
    } catch (const EXmlNFe& e) {
        throw EXmlNFe(QStringLiteral("Arquivo XML \"%1\" inválido: %2").arg(arquivo, e.message()));
    }
}

ResultadoDanfe MontadorDanfe::montaDocumento(const DocumentoXml& documento, const DadosPedidoDanfe& pedido,
                                             const DadosFilialDanfe& filial, const ConfiguracaoDanfe& configuracao)
{
    const ElementoXml raiz = documento.raiz();
    ElementoXml infNFe;
    // A bare NFe root holds infNFe directly, while an nfeProc wraps it one level deeper under NFe.
    if (raiz.nome() == u"NFe")
        infNFe = raiz.filho(u"infNFe");
    else if (raiz.nome() == u"nfeProc")
        infNFe = raiz.caminho(u"NFe/infNFe");
    else
        throw EXmlNFe(QStringLiteral("o documento não é uma NF-e: o elemento raiz é \"%1\", esperado \"NFe\" ou "
                                     "\"nfeProc\"")
                          .arg(raiz.nome()));

    // The limits are checked before anything is appended, so a rejected document leaves the record
    // set as preparaDados left it.
    verificaLimitesNFe(infNFe);

    // Any tpAmb other than "1", an empty one included, stops here with an empty record set.
    if (infNFe.texto(u"ide/tpAmb") != u"1")
        return {SituacaoDanfe::AmbienteHomologacao,
                QStringLiteral("O sistema não imprime Danfe no modo FastReport quando o ambiente da nota não está "
                               "homologado, mude para o modo Rave até obter a homologação!"),
                {}};
    const QString tpEmis = infNFe.texto(u"ide/tpEmis");
    // Only emission types "1", "6" and "7" go on; any other value, including an empty one, returns
    // Contingencia with nothing written.
    if (tpEmis != u"1" && tpEmis != u"6" && tpEmis != u"7")
        return {SituacaoDanfe::Contingencia,
                mensagemDaNota(pedido.numNota, QStringLiteral(" foi gerado para emissão em contingencia.")), {}};

    // The lines are gathered first because the page estimate needs their count.
    Montagem m{infNFe, pedido, filial, configuracao};
    m.linhas = linhasAdicionais(infNFe);
    m.paginas = estimaPaginas(infNFe, configuracao.itensPorPagina, m.linhas.size());

    montaCabecalho(m);
    // AGRUPAMENTO is built from NUMNOTA as already stored, so it carries the 9-digit zero-padded
    // number followed by "-1".
    grava("AGRUPAMENTO", m_cdsDados.asString(QStringLiteral("NUMNOTA")) + QStringLiteral("-1"));
    m_cdsDados.post();

    // The nested lists hang on the header record, which stays the current record.
    montaDadosAdicionais(m);
    // Item numbers count det elements only, starting at 1, in document order.
    int item = 0;
    for (ElementoXml e = infNFe.primeiroFilho(); e.existe(); e = e.proximoIrmao())
        if (e.nome() == u"det")
            montaItem(e, ++item);
    // A default result means Montado with an empty message.
    return {};
}

void MontadorDanfe::grava(const char* campo, const QString& valor)
{
    m_cdsDados.setValue(QString::fromLatin1(campo), valor);
}

void MontadorDanfe::montaCabecalho(Montagem& m)
{
    const ElementoXml& x = m.infNFe;
    // t gives the raw text, d the text with its references decoded, and valor the text formatted
    // as money.
    const auto t = [&x](QStringView caminho) { return x.texto(caminho); };
    const auto d = [&x](QStringView caminho) { return decodifica(x.texto(caminho)); };
    const auto valor = [&x](QStringView caminho) { return formataNumeroXml(mascaraValor, x.texto(caminho)); };

    // The page number is raised before NUM_VIA is written, so the header shows page 1.
    ++m.pagina;
    m_cdsDados.append();

    const QString tpNF = t(u"ide/tpNF");
    // ENT_SAI is "2" for tpNF "0" and "1" for every other value, empty included; ENT_SAI_NOVO
    // keeps tpNF as read.
    grava("ENT_SAI", tpNF == u"0" ? QStringLiteral("2") : QStringLiteral("1"));
    grava("ENT_SAI_NOVO", tpNF);

    grava("CHAVE_NFE", m.pedido.chaveNFe);
    grava("CHAVE_NFE_FORMATADA", agrupaChave(m.pedido.chaveNFe));
    grava("NUM_PROTOC_NFE", m.pedido.numProtocolo);
    grava("DATA_PROTOC_NFE", dataHoraProtocolo(m.pedido.dataRecibo));

    // Both payment flags must be set before montaDuplicatas, which reads them.
    m.aVista = pagamentoAVista(x);
    m.outros = pagamentoOutros(x);

    // Both numbers are padded to two digits, e.g. page 1 of 3 gives "01/03".
    grava("NUM_VIA", QStringLiteral("%1/%2").arg(m.pagina, 2, 10, QChar(u'0')).arg(m.paginas, 2, 10, QChar(u'0')));

    grava("NUMNOTA", completaZeros(t(u"ide/nNF"), 9));
    grava("SERIE", completaZeros(t(u"ide/serie"), 3));
    grava("CFOP", listaCFOP(x));
    grava("NATOPER", t(u"ide/natOp"));
    // The older layout has separate date and time elements; the newer one a date-time with time zone.
    if (x.caminho(u"ide/dEmi").temConteudo())
        grava("EMISSAO", dataXml(t(u"ide/dEmi")));
    else
        grava("EMISSAO", dataHoraXml(t(u"ide/dhEmi")));
    // HORASAIDA is written only for the older layout; in the newer one the time is part of
    // DATASAIDA and HORASAIDA keeps whatever the appended record had.
    if (x.caminho(u"ide/dSaiEnt").temConteudo()) {
        grava("DATASAIDA", dataXml(t(u"ide/dSaiEnt")));
        grava("HORASAIDA", t(u"ide/hSaiEnt"));
    } else {
        grava("DATASAIDA", dataHoraXml(t(u"ide/dhSaiEnt")));
    }

    grava("INSCSUBST", t(u"emit/IEST"));
    grava("EMIT_NOME", d(u"emit/xNome"));
    grava("EMIT_ENDER", decodifica(enderecoXml(x.caminho(u"emit/enderEmit"))));
    grava("EMIT_BAIRRO", d(u"emit/enderEmit/xBairro"));
    grava("EMIT_CIDADE", d(u"emit/enderEmit/xMun"));
    grava("EMIT_CEP", t(u"emit/enderEmit/CEP"));
    grava("EMIT_UF", t(u"emit/enderEmit/UF"));
    grava("EMIT_FONE", t(u"emit/enderEmit/fone"));
    grava("EMIT_SITE", m.filial.homepage);
    grava("EMIT_EMAIL", m.filial.email);
    grava("EMIT_LOGO", caminhoSemCaixa(m.configuracao.caminhos.local(m.filial.arqLogo)));
    grava("EMIT_COMPL", m.filial.complemento);
    // The receipt line names the issuer as stored, that is, already cut to the field's size.
    grava("TXT_RECIBO", QStringLiteral("Recebemos de ") + m_cdsDados.asString(QStringLiteral("EMIT_NOME"))
                            + QStringLiteral(", os produtos constantes da nota fiscal indicada ao lado."));
    grava("EMIT_CNPJ", cnpjEmitente(x));
    grava("CHAVE_NFE_EDIT", formataChaveNFe(m.pedido.chaveNFe));
    grava("EMIT_INSC", t(u"emit/IE"));

    grava("DEST_NOME", d(u"dest/xNome"));
    grava("DEST_ENDER", decodifica(enderecoXml(x.caminho(u"dest/enderDest"))));
    grava("DEST_NUMERO", d(u"dest/enderDest/nro"));
    grava("DEST_COMPL", d(u"dest/enderDest/xCpl"));
    grava("DEST_BAIRRO", d(u"dest/enderDest/xBairro"));
    grava("DEST_CIDADE", d(u"dest/enderDest/xMun"));
    grava("DEST_CEP", t(u"dest/enderDest/CEP"));
    grava("DEST_UF", t(u"dest/enderDest/UF"));
    grava("DEST_FONE", t(u"dest/enderDest/fone"));
    grava("DEST_CNPJ", cnpjDestinatario(x));
    grava("DEST_INSC", t(u"dest/IE"));

    // The delivery fields are written only when an entrega element has content; otherwise they
    // keep the appended record's values.
    if (x.filho(u"entrega").temConteudo()) {
        grava("DEST_ENT_CNPJ", t(u"entrega/CNPJ"));
        grava("DEST_ENT_ENDER", t(u"entrega/xLgr"));
        grava("DEST_ENT_BAIRRO", t(u"entrega/xBairro"));
        grava("DEST_ENT_NUMERO", t(u"entrega/nro"));
        grava("DEST_ENT_CODMUN", t(u"entrega/cMun"));
        grava("DEST_ENT_UF", t(u"entrega/UF"));
        grava("DEST_ENT_CIDADE", t(u"entrega/xMun"));
        grava("DEST_ENT_COMPL", t(u"entrega/xCpl"));
    }

    grava("BASECALCICMS", valor(u"total/ICMSTot/vBC"));
    grava("VALORICMS", valor(u"total/ICMSTot/vICMS"));
    grava("BASEICMSSUBST", valor(u"total/ICMSTot/vBCST"));
    grava("VALORICMSSUBST", valor(u"total/ICMSTot/vST"));
    grava("VALORMERC", valor(u"total/ICMSTot/vProd"));
    grava("VALORFRETE", valor(u"total/ICMSTot/vFrete"));
    grava("VALORSEGURO", valor(u"total/ICMSTot/vSeg"));
    grava("VALORDESP", valor(u"total/ICMSTot/vOutro"));
    grava("VALORIPI", valor(u"total/ICMSTot/vIPI"));
    grava("VALORNOTA", valor(u"total/ICMSTot/vNF"));
    grava("VALORDESCONTO", valor(u"total/ICMSTot/vDesc"));
    grava("VALOR_ICMS_DESON", valor(u"total/ICMSTot/vICMSDeson"));
    grava("QTDEVOL", t(u"transp/vol/qVol"));
    grava("ESPECIEVOL", t(u"transp/vol/esp"));
    grava("MARCA", d(u"transp/vol/marca"));
    grava("NUMEROVOL", t(u"transp/vol/nVol"));
    grava("PESOBRUTO", formataNumeroXml(mascaraPeso, t(u"transp/vol/pesoB")));
    grava("PESOLIQ", formataNumeroXml(mascaraPeso, t(u"transp/vol/pesoL")));

    // Runs after the volume fields, on the same header record, using the payment flags set above.
    montaDuplicatas(m);

    const QString modFrete = t(u"transp/modFrete");
    grava("TPFRETE", tipoFrete(modFrete));
    grava("TPFRETE_NOVO", descricaoFrete(modFrete, tpNF));
    grava("NOMETRANSP", d(u"transp/transporta/xNome"));
    grava("UFTRANSP", t(u"transp/transporta/UF"));
    grava("CNPJTRANSP", cnpjTransportadora(x));
    grava("ENDERTRANSP", d(u"transp/transporta/xEnder"));
    grava("CIDTRANSP", d(u"transp/transporta/xMun"));
    grava("INSCTRANSP", t(u"transp/transporta/IE"));
    grava("PLACA", t(u"transp/veicTransp/placa"));
    grava("UFPLACA", t(u"transp/veicTransp/UF"));
    grava("TRANSP_ANTT", t(u"transp/veicTransp/RNTC"));

    grava("REPRESENTANTE", m.pedido.representante);
    grava("REPRES_CODIGO", m.pedido.codRepresentante);

    // Without a connection the order numbers, tracking fields and label keep the appended record's
    // values.
    if (m_conexao) {
        const PedidosDaNota pedidos = dadosPedidos(*m_conexao, m.pedido.filial, m.pedido.numNota, m.pedido.serieNota);
        grava("NUMPEDIDO", pedidos.numPedido);
        grava("NUMPEDCLI", pedidos.numPedCli);
        grava("RASTREIO_PLP", pedidos.rastreioPlp);
        grava("RASTREIO_TRACKING", pedidos.rastreioTracking);
        // The label goes through toWin1252 and is set directly rather than through grava.
        m_cdsDados.setValue(QStringLiteral("ETIQUETA_LOGIST_ZPL"), toWin1252(pedidos.etiquetaZpl));
    }

    grava("PRAZO", m.pedido.prazo);
    // The amount in words comes from the order's value, not from the XML total vNF.
    grava("VALOR_EXTENSO", ValorPorExtenso(QString(), m.pedido.valor));
}

void MontadorDanfe::montaDuplicatas(const Montagem& m)
{
    // OTHER payment takes precedence: only VENCDUP1 is filled and no duplicate is read.
    if (m.outros) {
        grava("VENCDUP1", QStringLiteral("    OUTROS"));
        return;
    }
    // A cash payment without a cobr element with content also shows a single A VISTA entry.
    if (m.aVista && !m.infNFe.filho(u"cobr").temConteudo()) {
        grava("VENCDUP1", QStringLiteral("   A VISTA"));
        return;
    }
    // With a cash payment, a setting other than "S" prints A VISTA in place of each due date; "S"
    // keeps the dates from the XML.
    const bool vencimentoAVista = m.aVista && m.configuracao.gerarDupXmlAVista != u"S";
    for (ElementoXml cobr = m.infNFe.primeiroFilho(); cobr.existe(); cobr = cobr.proximoIrmao()) {
        if (cobr.nome() != u"cobr")
            continue;
        // The slot counter restarts for each cobr element, so a later cobr writes over slots 1-8
        // again; from the 9th dup on, entries are counted but skipped.
        int n = 0;
        for (ElementoXml dup = cobr.primeiroFilho(); dup.existe(); dup = dup.proximoIrmao()) {
            if (dup.nome() != u"dup" || ++n > 8)
                continue;
            // Field names are NUMDUP1 to NUMDUP8, with VENCDUP and VALORDUP following the same
            // pattern.
            m_cdsDados.setValue(QStringLiteral("NUMDUP%1").arg(n), dup.texto(u"nDup"));
            m_cdsDados.setValue(QStringLiteral("VENCDUP%1").arg(n),
                                vencimentoAVista ? QStringLiteral("   A VISTA") : dataXml(dup.texto(u"dVenc")));
            m_cdsDados.setValue(QStringLiteral("VALORDUP%1").arg(n), formataNumeroXml(mascaraValor, dup.texto(u"vDup")));
        }
    }
}

void MontadorDanfe::montaDadosAdicionais(const Montagem& m)
{
    // The nested list belongs to the current header record, which montaDocumento has already
    // posted and left current.
    RecordSet* cdsDadosAdic = m_cdsDados.nested(QStringLiteral("DADOS_ADICIONAIS"));
    for (const QString& linha : m.linhas) {
        cdsDadosAdic->append();
        cdsDadosAdic->setValue(QStringLiteral("INFORMACAO"), linha);
        cdsDadosAdic->post();
    }
}

void MontadorDanfe::montaItem(const ElementoXml& det, int item)
{
    // Each call appends one record to the ITENS list of the current header record.
    RecordSet* cdsItensXml = m_cdsDados.nested(QStringLiteral("ITENS"));
    const auto grava = [cdsItensXml](ColunaItem coluna, const QVariant& valor) { cdsItensXml->setValue(coluna, valor); };
    const auto t = [&det](QStringView caminho) { return det.texto(caminho); };

    cdsItensXml->append();
    grava(ItemItem, item);
    grava(ItemCodigo, t(u"prod/cProd"));
    grava(ItemDescricao, decodifica(t(u"prod/xProd")));
    grava(ItemCfop, t(u"prod/CFOP"));
    grava(ItemNcm, t(u"prod/NCM"));
    grava(ItemUn, t(u"prod/uCom"));
    grava(ItemQtde, formataNumeroXml(mascaraQuantidade, t(u"prod/qCom")));
    grava(ItemPrecoUnit, formataNumeroXml(mascaraPreco, t(u"prod/vUnCom")));
    grava(ItemPrecoTot, formataNumeroXml(mascaraValor, t(u"prod/vProd")));
    // The item discount uses the price mask, not the money mask.
    grava(ItemVrDescto, formataNumeroXml(mascaraPreco, t(u"prod/vDesc")));

    // The ICMS group is whichever variant of the standard the invoice uses (ICMS00, ICMSSN101, ...). An item
    // without one keeps its ICMS fields empty.
    const ElementoXml g = det.caminho(u"imposto/ICMS").primeiroFilho();
    if (g.existe()) {
        const QString csosn = g.texto(u"CSOSN");
        // The origin digit followed by the CSOSN when it has 3 characters, otherwise by the CST:
        // orig "0" with CSOSN "101" gives "0101", and orig "0" with CST "00" gives "000".
        grava(ItemCst, g.texto(u"orig") + (csosn.size() == 3 ? csosn : g.texto(u"CST")));
        grava(ItemAliqIcms, formataNumeroXml(mascaraValor, g.texto(u"pICMS")));
        grava(ItemBaseIcms, formataNumeroXml(mascaraValor, g.texto(u"vBC")));
        grava(ItemValorIcms, formataNumeroXml(mascaraValor, g.texto(u"vICMS")));
    }
    // The IPI rate and value are read only from IPITrib.
    grava(ItemAliqIpi, formataNumeroXml(mascaraValor, t(u"imposto/IPI/IPITrib/pIPI")));
    grava(ItemValorIpi, formataNumeroXml(mascaraValor, t(u"imposto/IPI/IPITrib/vIPI")));

    grava(ItemInfAdic, decodifica(t(u"infAdProd")));
    // Always "N" for every item.
    grava(ItemMensagemConting, QStringLiteral("N"));
    cdsItensXml->post();
}
