/*
 * Builds, in code, the built-in DANFE template: one page with 7 mm side margins and 6 mm top and
 * bottom margins. Each band is made by its own function through the Banda helper, and the
 * expressions call the helpers in kScript. Objects read the main record through frxDBDataset1 and
 * the item rows through frxItens. The page lists the receipt stub, the issuer header and the
 * additional-data footer first, then the data bands.
 */
#include "reports/ModeloDanfe.h"

namespace {

// Usable width of the sheet between the margins.
constexpr double kLargura = 196;
// The height of a framed field. The caption uses the top of it, and the value starts 2.3 mm down
// and takes the remaining 4.7 mm.
constexpr double kAlturaCampo = 7;
// The height of a section title strip; bands with a title start their fields at this y.
constexpr double kAlturaTitulo = 3.6;
// Point sizes for captions, field values and item rows.
constexpr double kFonteRotulo = 5;
constexpr double kFonteValor = 7.5;
constexpr double kFonteItem = 6;

// Helpers of the template's expressions: masks for print and the list of additional information.
const char* const kScript = R"(
function cep(c) { c = String(c || ''); return c.length == 8 ? c.substr(0, 5) + '-' + c.substr(5) : c; }
function numeroNota(n) { n = String(n || ''); return n.length == 9 ? n.substr(0, 3) + '.' + n.substr(3, 3) + '.' + n.substr(6) : n; }
function soData(d) { return String(d || '').substr(0, 10); }
function soHora(dataHora, hora) { return hora ? hora : String(dataHora || '').substr(11); }
function temDuplicata(n) { return String(frxDBDataset1['NUMDUP' + n] || '').trim() != '' || String(frxDBDataset1['VENCDUP' + n] || '').trim() != ''; }
function duplicata(n) {
  var linhas = [];
  if (frxDBDataset1['NUMDUP' + n]) linhas.push('Num.  ' + frxDBDataset1['NUMDUP' + n]);
  linhas.push('Venc. ' + String(frxDBDataset1['VENCDUP' + n] || '').trim());
  if (frxDBDataset1['VALORDUP' + n]) linhas.push('Valor R$ ' + frxDBDataset1['VALORDUP' + n]);
  return linhas.join('\n');
}
function informacoesComplementares() {
  return Linhas('frxDadosAdic', 'INFORMACAO').filter(function (l) { return l.trim() != ''; }).join('\n');
}
function protocolo() {
  var n = frxDBDataset1.NUM_PROTOC_NFE;
  return n ? n + ' - ' + frxDBDataset1.DATA_PROTOC_NFE : '';
}
)";

// The family is not set here; only size and weight vary across the template.
FonteModelo fonte(double tamanho, bool negrito = false)
{
    FonteModelo f;
    f.tamanho = tamanho;
    f.negrito = negrito;
    return f;
}

// A text object with the given position and size; every other property keeps ObjetoModelo's
// defaults.
ObjetoModelo texto(const QString& conteudo, double x, double y, double largura, double altura, const FonteModelo& f,
                   AlinhamentoH alinhamento = AlinhamentoH::Esquerda)
{
    ObjetoModelo o;
    o.texto = conteudo;
    o.x = x;
    o.y = y;
    o.largura = largura;
    o.altura = altura;
    o.fonte = f;
    o.alinhamentoH = alinhamento;
    return o;
}

// A frame-only object, drawn behind groups of fields.
ObjetoModelo caixa(double x, double y, double largura, double altura)
{
    ObjetoModelo o;
    o.tipo = TipoObjeto::Caixa;
    o.x = x;
    o.y = y;
    o.largura = largura;
    o.altura = altura;
    return o;
}

// Accumulates one BandaModelo as objects are added. pronta moves it out, so the builder is used up
// after that call.
class Banda {
public:
    Banda(TipoBanda tipo, const QString& nome, double altura)
    {
        m_b.tipo = tipo;
        m_b.nome = nome;
        m_b.altura = altura;
    }

    ObjetoModelo& add(ObjetoModelo o, const QString& nome = QString())
    {
        // An unnamed object gets the band's name plus its 1-based position; for example, the third
        // object of "Impostos" becomes "Impostos3". A name is fixed when the object is added, so a
        // later insert before it does not rename it.
        o.nome = nome.isEmpty() ? QStringLiteral("%1%2").arg(m_b.nome).arg(m_b.objetos.size() + 1) : nome;
        m_b.objetos.push_back(std::move(o));
        return m_b.objetos.back();
    }

    // A framed field: its caption small at the top, its value below.
    ObjetoModelo& campo(const QString& rotulo, const QString& valor, double x, double y, double largura,
                        AlinhamentoH alinhamento = AlinhamentoH::Esquerda, double altura = kAlturaCampo,
                        const FonteModelo& f = fonte(kFonteValor))
    {
        // The caption object spans the whole field, so its full border is the field's frame. The
        // value sits 2.3 mm lower with the rest of the height, vertically centred, inset 0.8 mm,
        // with no wrapping and tamanhoMinimo 5.
        ObjetoModelo r = texto(rotulo, x, y, largura, altura, fonte(kFonteRotulo));
        r.bordas = BordaTodas;
        r.quebraLinha = false;
        add(r);
        ObjetoModelo v = texto(valor, x, y + 2.3, largura, altura - 2.3, f, alinhamento);
        v.quebraLinha = false;
        v.tamanhoMinimo = 5;
        v.alinhamentoV = AlinhamentoV::Meio;
        v.recuo = 0.8;
        return add(v);
    }

    // A row of fields of equal widths across the sheet.
    void linhaDeCampos(const QList<QPair<QString, QString>>& campos, double y, AlinhamentoH alinhamento)
    {
        // The 196 mm width is divided equally: three fields are 65.33 mm each, five are 39.2 mm
        // and six are 32.67 mm.
        const double largura = kLargura / campos.size();
        for (qsizetype i = 0; i < campos.size(); ++i)
            campo(campos[i].first, campos[i].second, i * largura, y, largura, alinhamento);
    }

    void titulo(const QString& t, double y)
    {
        // Titles are 6 pt bold, sit on the strip's bottom edge with a 0.2 mm inset, and have no
        // border.
        ObjetoModelo o = texto(t, 0, y, kLargura, kAlturaTitulo, fonte(6, true));
        o.alinhamentoV = AlinhamentoV::Base;
        o.recuo = 0.2;
        add(o);
    }

    BandaModelo& banda() { return m_b; }
    BandaModelo pronta() { return std::move(m_b); }

private:
    BandaModelo m_b;
};

// The expression for one field of the main record; for example, d("SERIE") gives
// "[frxDBDataset1.SERIE]".
const QString d(const char* campo)
{
    return QStringLiteral("[frxDBDataset1.%1]").arg(QLatin1String(campo));
}

// The receipt stub is a TituloRelatorio band. The left 160 mm of a 17 mm frame hold the receipt
// text over two signature fields. The remaining 36 mm hold "NF-e", the number and the series. A
// thin cut line runs at 19 mm inside the 21 mm band.
BandaModelo canhoto()
{
    Banda b(TipoBanda::TituloRelatorio, QStringLiteral("Canhoto"), 21);
    const double larguraRecibo = 160;
    b.add(caixa(0, 0, kLargura, 17));
    ObjetoModelo recibo = texto(
        QStringLiteral("[frxDBDataset1.TXT_RECIBO.toUpperCase()] EMISSÃO: [soData(frxDBDataset1.EMISSAO)]   "
                       "VALOR TOTAL: R$ [frxDBDataset1.VALORNOTA]   DESTINATÁRIO: [frxDBDataset1.DEST_NOME] - "
                       "[frxDBDataset1.DEST_ENDER] [frxDBDataset1.DEST_BAIRRO] [frxDBDataset1.DEST_CIDADE]-[frxDBDataset1.DEST_UF]"),
        0, 0, larguraRecibo, 8.5, fonte(6));
    recibo.bordas = BordaDireita | BordaBase;
    recibo.tamanhoMinimo = 4.5;
    b.add(recibo, QStringLiteral("Recibo"));
    b.campo(QStringLiteral("DATA DE RECEBIMENTO"), QString(), 0, 8.5, 40, AlinhamentoH::Esquerda, 8.5);
    b.campo(QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString(), 40, 8.5, larguraRecibo - 40,
            AlinhamentoH::Esquerda, 8.5);
    b.add(texto(QStringLiteral("NF-e"), larguraRecibo, 1, kLargura - larguraRecibo, 5, fonte(11, true), AlinhamentoH::Centro));
    b.add(texto(QStringLiteral("Nº [numeroNota(frxDBDataset1.NUMNOTA)]"), larguraRecibo, 7, kLargura - larguraRecibo, 4,
                fonte(8, true), AlinhamentoH::Centro),
          QStringLiteral("CanhotoNumero"));
    b.add(texto(QStringLiteral("SÉRIE ") + d("SERIE"), larguraRecibo, 11.5, kLargura - larguraRecibo, 4, fonte(8, true),
                AlinhamentoH::Centro));
    ObjetoModelo corte;
    corte.tipo = TipoObjeto::Linha;
    corte.x = 0;
    corte.y = 19;
    corte.largura = kLargura;
    corte.espessura = 0.1;
    b.add(corte, QStringLiteral("LinhaDeCorte"));
    return b.pronta();
}

// The page header is three 33 mm blocks: issuer (0–82 mm), DANFE (82–118 mm) and access key
// (118–196 mm). Below them come the operation-nature and protocol row and the registration row,
// for 33 + 7 + 7 = 47 mm in all.
BandaModelo emitente()
{
    Banda b(TipoBanda::CabecalhoPagina, QStringLiteral("Emitente"), 47);
    const double xDanfe = 82, xChave = 118, alturaBloco = 33;

    // Issuer, with the branch's logo on the left when there is one.
    b.add(caixa(0, 0, xDanfe, alturaBloco));
    b.add(texto(QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), 0, 0, xDanfe, 3, fonte(kFonteRotulo)));
    ObjetoModelo logo;
    logo.tipo = TipoObjeto::Imagem;
    logo.texto = d("EMIT_LOGO");
    logo.x = 1.5;
    logo.y = 4;
    logo.largura = 24;
    logo.altura = 27;
    b.add(logo, QStringLiteral("Logo"));
    const QString comLogo = QStringLiteral("frxDBDataset1.EMIT_LOGO != ''");
    const QString semLogo = QStringLiteral("frxDBDataset1.EMIT_LOGO == ''");
    // The site and the e-mail each add a line only when non-empty. The C++ "\\n" becomes the
    // expression's own newline escape.
    const QString dadosEmitente = QStringLiteral(
        "[frxDBDataset1.EMIT_ENDER]\n[frxDBDataset1.EMIT_BAIRRO] - CEP [cep(frxDBDataset1.EMIT_CEP)]\n"
        "[frxDBDataset1.EMIT_CIDADE] - [frxDBDataset1.EMIT_UF]   Fone: [frxDBDataset1.EMIT_FONE]"
        "[frxDBDataset1.EMIT_SITE ? '\\n' + frxDBDataset1.EMIT_SITE : ''][frxDBDataset1.EMIT_EMAIL ? '\\n' + frxDBDataset1.EMIT_EMAIL : '']");
    // Both variants are added, and visivelSe shows exactly one of them. With a logo, name and
    // address start at 26 mm, right of the 24 mm image placed at 1.5 mm, and are 55 mm wide.
    // Without a logo they start at 1 mm and are 80 mm wide.
    for (const bool logoPresente : {true, false}) {
        const double x = logoPresente ? 26 : 1;
        ObjetoModelo nome = texto(d("EMIT_NOME"), x, 4, xDanfe - x - 1, 9, fonte(9, true), AlinhamentoH::Centro);
        nome.alinhamentoV = AlinhamentoV::Meio;
        nome.tamanhoMinimo = 6;
        nome.visivelSe = logoPresente ? comLogo : semLogo;
        b.add(nome, logoPresente ? QStringLiteral("NomeEmitenteComLogo") : QStringLiteral("NomeEmitente"));
        ObjetoModelo endereco = texto(dadosEmitente, x, 13.5, xDanfe - x - 1, alturaBloco - 14, fonte(6.5), AlinhamentoH::Centro);
        endereco.tamanhoMinimo = 5;
        endereco.visivelSe = nome.visivelSe;
        b.add(endereco, logoPresente ? QStringLiteral("EnderecoEmitenteComLogo") : QStringLiteral("EnderecoEmitente"));
    }

    // The DANFE box.
    const double larguraDanfe = xChave - xDanfe;
    b.add(caixa(xDanfe, 0, larguraDanfe, alturaBloco));
    b.add(texto(QStringLiteral("DANFE"), xDanfe, 1, larguraDanfe, 5, fonte(12, true), AlinhamentoH::Centro));
    b.add(texto(QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA"), xDanfe + 1, 6.5, larguraDanfe - 2, 5.5,
                fonte(5.5), AlinhamentoH::Centro));
    b.add(texto(QStringLiteral("0 - ENTRADA\n1 - SAÍDA"), xDanfe + 3, 12.5, 20, 6, fonte(6.5)));
    ObjetoModelo tipo = texto(d("ENT_SAI_NOVO"), xDanfe + 25, 12.5, 6, 6, fonte(11, true), AlinhamentoH::Centro);
    tipo.bordas = BordaTodas;
    tipo.alinhamentoV = AlinhamentoV::Meio;
    b.add(tipo, QStringLiteral("EntradaSaida"));
    b.add(texto(QStringLiteral("Nº [numeroNota(frxDBDataset1.NUMNOTA)]"), xDanfe, 20, larguraDanfe, 4, fonte(8.5, true),
                AlinhamentoH::Centro),
          QStringLiteral("Numero"));
    b.add(texto(QStringLiteral("SÉRIE ") + d("SERIE"), xDanfe, 24, larguraDanfe, 4, fonte(8.5, true), AlinhamentoH::Centro),
          QStringLiteral("Serie"));
    b.add(texto(QStringLiteral("FOLHA [Pagina]/[TotalPaginas]"), xDanfe, 28.3, larguraDanfe, 4, fonte(8, true), AlinhamentoH::Centro),
          QStringLiteral("Folha"));

    // Access key: barcode, key in groups of four, where to check it.
    const double larguraChave = kLargura - xChave;
    b.add(caixa(xChave, 0, larguraChave, alturaBloco));
    ObjetoModelo barras;
    barras.tipo = TipoObjeto::CodigoBarras;
    barras.texto = d("CHAVE_NFE");
    // A 3 mm inset on each side of the 78 mm key block leaves a 72 mm barcode.
    barras.x = xChave + 3;
    barras.y = 1.5;
    barras.largura = larguraChave - 6;
    barras.altura = 12;
    b.add(barras, QStringLiteral("CodigoBarrasChave"));
    ObjetoModelo rotuloChave = texto(QStringLiteral("CHAVE DE ACESSO"), xChave, 14.5, larguraChave, 7.5, fonte(kFonteRotulo));
    // Top and bottom borders make the 14.5–22 mm strip that holds the caption and, at 17 mm, the
    // formatted key.
    rotuloChave.bordas = BordaTopo | BordaBase;
    b.add(rotuloChave);
    b.add(texto(d("CHAVE_NFE_FORMATADA"), xChave, 17, larguraChave, 4.5, fonte(8, true), AlinhamentoH::Centro),
          QStringLiteral("Chave"));
    b.add(texto(QStringLiteral("Consulta de autenticidade no portal nacional da NF-e www.nfe.fazenda.gov.br/portal "
                               "ou no site da Sefaz Autorizadora"),
                xChave + 1, 23, larguraChave - 2, 9.5, fonte(7), AlinhamentoH::Centro));

    // A cancelled invoice is marked across the sheet, under everything else.
    ObjetoModelo cancelada = texto(QStringLiteral("NF-e CANCELADA"), 0, 100, kLargura, 30, fonte(54, true), AlinhamentoH::Centro);
    cancelada.cor = QStringLiteral("#c8c8c8");
    cancelada.quebraLinha = false;
    // The typeof guard makes the condition false when NFE_CANCELADA was never defined, instead of
    // failing the expression.
    cancelada.visivelSe = QStringLiteral("typeof NFE_CANCELADA != 'undefined' && NFE_CANCELADA");
    // The mark is put first among the band's objects. Inserted directly, it bypasses add and gets
    // no name there, so the next line names it.
    b.banda().objetos.insert(b.banda().objetos.begin(), cancelada);
    b.banda().objetos.front().nome = QStringLiteral("MarcaCancelada");

    // The rows under the three blocks start at y1 = 33 and y2 = 40.
    const double y1 = alturaBloco, y2 = y1 + kAlturaCampo;
    // The operation nature spans the issuer and DANFE blocks (0–118 mm); the protocol sits under
    // the key block.
    b.campo(QStringLiteral("NATUREZA DA OPERAÇÃO"), d("NATOPER"), 0, y1, xChave);
    b.campo(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), QStringLiteral("[protocolo()]"), xChave, y1, larguraChave,
            AlinhamentoH::Centro);
    b.linhaDeCampos({{QStringLiteral("INSCRIÇÃO ESTADUAL"), d("EMIT_INSC")},
                     {QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO"), d("INSCSUBST")},
                     {QStringLiteral("CNPJ / CPF"), d("EMIT_CNPJ")}},
                    y2, AlinhamentoH::Centro);
    return b.pronta();
}

BandaModelo destinatario()
{
    // A data band on frxDBDataset1: a title and then three 7 mm rows, 3.6 + 21 = 24.6 mm in all.
    // Each row's widths add up to 196: 118 + 44 + 34, then 98 + 42 + 22 + 34, then 70 + 36 + 12 +
    // 44 + 34.
    Banda b(TipoBanda::Dados, QStringLiteral("Destinatario"), kAlturaTitulo + 3 * kAlturaCampo);
    b.banda().dataset = QStringLiteral("frxDBDataset1");
    b.titulo(QStringLiteral("DESTINATÁRIO / REMETENTE"), 0);
    const double y = kAlturaTitulo;
    b.campo(QStringLiteral("NOME / RAZÃO SOCIAL"), d("DEST_NOME"), 0, y, 118);
    b.campo(QStringLiteral("CNPJ / CPF"), d("DEST_CNPJ"), 118, y, 44, AlinhamentoH::Centro);
    b.campo(QStringLiteral("DATA DA EMISSÃO"), QStringLiteral("[soData(frxDBDataset1.EMISSAO)]"), 162, y, 34, AlinhamentoH::Centro);
    b.campo(QStringLiteral("ENDEREÇO"), d("DEST_ENDER"), 0, y + kAlturaCampo, 98);
    b.campo(QStringLiteral("BAIRRO / DISTRITO"), d("DEST_BAIRRO"), 98, y + kAlturaCampo, 42);
    b.campo(QStringLiteral("CEP"), QStringLiteral("[cep(frxDBDataset1.DEST_CEP)]"), 140, y + kAlturaCampo, 22, AlinhamentoH::Centro);
    b.campo(QStringLiteral("DATA DA SAÍDA / ENTRADA"), QStringLiteral("[soData(frxDBDataset1.DATASAIDA)]"), 162,
            y + kAlturaCampo, 34, AlinhamentoH::Centro);
    const double y3 = y + 2 * kAlturaCampo;
    b.campo(QStringLiteral("MUNICÍPIO"), d("DEST_CIDADE"), 0, y3, 70);
    b.campo(QStringLiteral("FONE / FAX"), d("DEST_FONE"), 70, y3, 36, AlinhamentoH::Centro);
    b.campo(QStringLiteral("UF"), d("DEST_UF"), 106, y3, 12, AlinhamentoH::Centro);
    b.campo(QStringLiteral("INSCRIÇÃO ESTADUAL"), d("DEST_INSC"), 118, y3, 44, AlinhamentoH::Centro);
    // HORASAIDA wins when present; otherwise the field shows what follows the first 11 characters
    // of DATASAIDA.
    b.campo(QStringLiteral("HORA DA SAÍDA / ENTRADA"), QStringLiteral("[soHora(frxDBDataset1.DATASAIDA, frxDBDataset1.HORASAIDA)]"),
            162, y3, 34, AlinhamentoH::Centro);
    return b.pronta();
}

// Up to eight duplicate boxes, each 196 / 8 = 24.5 mm wide, side by side. The band shows only when
// duplicate 1 has a number or due date, and each box shows only when its own duplicate does.
BandaModelo duplicatas()
{
    const double altura = 10.5;
    Banda b(TipoBanda::Dados, QStringLiteral("Fatura"), kAlturaTitulo + altura);
    b.banda().dataset = QStringLiteral("frxDBDataset1");
    b.banda().visivelSe = QStringLiteral("temDuplicata(1)");
    b.titulo(QStringLiteral("FATURA / DUPLICATAS"), 0);
    const double largura = kLargura / 8;
    for (int n = 1; n <= 8; ++n) {
        // duplicata(n) gives up to three lines: number, due date and value. Only the due-date line
        // is always present.
        ObjetoModelo dup = texto(QStringLiteral("[duplicata(%1)]").arg(n), (n - 1) * largura, kAlturaTitulo, largura, altura, fonte(6));
        dup.bordas = BordaTodas;
        dup.tamanhoMinimo = 4.5;
        dup.visivelSe = QStringLiteral("temDuplicata(%1)").arg(n);
        b.add(dup, QStringLiteral("Duplicata%1").arg(n));
    }
    return b.pronta();
}

BandaModelo impostos()
{
    // Two rows of equal-width fields, five of 39.2 mm and then six of 32.67 mm, with every value
    // right-aligned.
    Banda b(TipoBanda::Dados, QStringLiteral("Impostos"), kAlturaTitulo + 2 * kAlturaCampo);
    b.banda().dataset = QStringLiteral("frxDBDataset1");
    b.titulo(QStringLiteral("CÁLCULO DO IMPOSTO"), 0);
    b.linhaDeCampos({{QStringLiteral("BASE DE CÁLCULO DO ICMS"), d("BASECALCICMS")},
                     {QStringLiteral("VALOR DO ICMS"), d("VALORICMS")},
                     {QStringLiteral("BASE DE CÁLC. DO ICMS SUBST."), d("BASEICMSSUBST")},
                     {QStringLiteral("VALOR DO ICMS SUBSTITUIÇÃO"), d("VALORICMSSUBST")},
                     {QStringLiteral("VALOR TOTAL DOS PRODUTOS"), d("VALORMERC")}},
                    kAlturaTitulo, AlinhamentoH::Direita);
    b.linhaDeCampos({{QStringLiteral("VALOR DO FRETE"), d("VALORFRETE")},
                     {QStringLiteral("VALOR DO SEGURO"), d("VALORSEGURO")},
                     {QStringLiteral("DESCONTO"), d("VALORDESCONTO")},
                     {QStringLiteral("OUTRAS DESPESAS ACESSÓRIAS"), d("VALORDESP")},
                     {QStringLiteral("VALOR TOTAL DO IPI"), d("VALORIPI")},
                     {QStringLiteral("VALOR TOTAL DA NOTA"), d("VALORNOTA")}},
                    kAlturaTitulo + kAlturaCampo, AlinhamentoH::Direita);
    // The invoice total stands out.
    b.banda().objetos.back().fonte.negrito = true;
    return b.pronta();
}

BandaModelo transportador()
{
    // Three rows whose widths each total 196: 70 + 40 + 22 + 22 + 9 + 33, then 110 + 44 + 9 + 33,
    // then 25 + 35 + 40 + 32 + 31 + 33.
    Banda b(TipoBanda::Dados, QStringLiteral("Transportador"), kAlturaTitulo + 3 * kAlturaCampo);
    b.banda().dataset = QStringLiteral("frxDBDataset1");
    b.titulo(QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"), 0);
    const double y = kAlturaTitulo, y2 = y + kAlturaCampo, y3 = y2 + kAlturaCampo;
    b.campo(QStringLiteral("NOME / RAZÃO SOCIAL"), d("NOMETRANSP"), 0, y, 70);
    b.campo(QStringLiteral("FRETE POR CONTA"), d("TPFRETE_NOVO"), 70, y, 40);
    b.campo(QStringLiteral("CÓDIGO ANTT"), d("TRANSP_ANTT"), 110, y, 22, AlinhamentoH::Centro);
    b.campo(QStringLiteral("PLACA DO VEÍCULO"), d("PLACA"), 132, y, 22, AlinhamentoH::Centro);
    b.campo(QStringLiteral("UF"), d("UFPLACA"), 154, y, 9, AlinhamentoH::Centro);
    b.campo(QStringLiteral("CNPJ / CPF"), QStringLiteral("[FormatarCpfCnpj(frxDBDataset1.CNPJTRANSP)]"), 163, y, 33,
            AlinhamentoH::Centro);
    b.campo(QStringLiteral("ENDEREÇO"), d("ENDERTRANSP"), 0, y2, 110);
    b.campo(QStringLiteral("MUNICÍPIO"), d("CIDTRANSP"), 110, y2, 44);
    b.campo(QStringLiteral("UF"), d("UFTRANSP"), 154, y2, 9, AlinhamentoH::Centro);
    b.campo(QStringLiteral("INSCRIÇÃO ESTADUAL"), d("INSCTRANSP"), 163, y2, 33, AlinhamentoH::Centro);
    b.campo(QStringLiteral("QUANTIDADE"), d("QTDEVOL"), 0, y3, 25, AlinhamentoH::Direita);
    b.campo(QStringLiteral("ESPÉCIE"), d("ESPECIEVOL"), 25, y3, 35);
    b.campo(QStringLiteral("MARCA"), d("MARCA"), 60, y3, 40);
    b.campo(QStringLiteral("NUMERAÇÃO"), d("NUMEROVOL"), 100, y3, 32);
    b.campo(QStringLiteral("PESO BRUTO"), d("PESOBRUTO"), 132, y3, 31, AlinhamentoH::Direita);
    b.campo(QStringLiteral("PESO LÍQUIDO"), d("PESOLIQ"), 163, y3, 33, AlinhamentoH::Direita);
    return b.pronta();
}

// One item column: header text, frxItens field, width in millimetres and value alignment.
struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    AlinhamentoH alinhamento;
};

// The item table's columns, filling the width of the sheet.
constexpr Coluna kColunas[] = {
    {"CÓDIGO PRODUTO", "CODIGO", 17, AlinhamentoH::Esquerda},
    {"DESCRIÇÃO DO PRODUTO / SERVIÇO", "DESCRICAO", 53, AlinhamentoH::Esquerda},
    {"NCM/SH", "NCM", 12, AlinhamentoH::Centro},
    {"O/CST", "CST", 8, AlinhamentoH::Centro},
    {"CFOP", "CFOP", 8, AlinhamentoH::Centro},
    {"UN", "UN", 6, AlinhamentoH::Centro},
    {"QUANT.", "QTDE", 13, AlinhamentoH::Direita},
    {"VALOR UNIT.", "PRECOUNIT", 15, AlinhamentoH::Direita},
    {"VALOR TOTAL", "PRECOTOT", 15, AlinhamentoH::Direita},
    {"B.CÁLC. ICMS", "BASEICMS", 13, AlinhamentoH::Direita},
    {"VALOR ICMS", "VALORICMS", 12, AlinhamentoH::Direita},
    {"VALOR IPI", "VALORIPI", 10, AlinhamentoH::Direita},
    {"ALÍQ. ICMS", "ALIQICMS", 7, AlinhamentoH::Direita},
    {"ALÍQ. IPI", "ALIQIPI", 7, AlinhamentoH::Direita},
};

// The item section nests three bands. The titled "Produtos" band on the main record holds the
// "Item" band over frxItens. The "Item" band holds the "Colunas" header, which repeats on each new
// page. One loop builds each column's header cell and value cell at the same x.
BandaModelo produtos()
{
    Banda b(TipoBanda::Dados, QStringLiteral("Produtos"), kAlturaTitulo);
    b.banda().dataset = QStringLiteral("frxDBDataset1");
    b.titulo(QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"), 0);

    Banda colunas(TipoBanda::CabecalhoDados, QStringLiteral("Colunas"), 6);
    colunas.banda().repetirNaNovaPagina = true;
    Banda item(TipoBanda::Dados, QStringLiteral("Item"), 3.3);
    item.banda().dataset = QStringLiteral("frxItens");
    double x = 0;
    // The widths sum to 196, so the last column ends at the right margin; x holds each column's
    // left edge.
    for (const Coluna& c : kColunas) {
        ObjetoModelo t = texto(QString::fromUtf8(c.titulo), x, 0, c.largura, 6, fonte(kFonteRotulo), AlinhamentoH::Centro);
        t.bordas = BordaTodas;
        t.alinhamentoV = AlinhamentoV::Meio;
        t.recuo = 0.3;
        colunas.add(t, QStringLiteral("Titulo%1").arg(QLatin1String(c.campo)));

        const bool descricao = qstrcmp(c.campo, "DESCRICAO") == 0;
        // The description cell adds the item's INFADIC on a second line, only when it is not
        // empty.
        const QString valor = descricao
            ? QStringLiteral("[frxItens.DESCRICAO][frxItens.INFADIC ? '\\n' + frxItens.INFADIC : '']")
            : QStringLiteral("[frxItens.%1]").arg(QLatin1String(c.campo));
        ObjetoModelo v = texto(valor, x, 0, c.largura, 3.3, fonte(kFonteItem), c.alinhamento);
        v.bordas = BordaEsquerda | BordaDireita | BordaBase;
        v.espessura = 0.15;
        v.recuo = 0.4;
        // Code and description wrap and make the row taller; every cell's frame follows the row's height.
        v.podeCrescer = descricao || qstrcmp(c.campo, "CODIGO") == 0;
        v.quebraLinha = v.podeCrescer;
        v.esticar = true;
        v.tamanhoMinimo = v.podeCrescer ? 0 : 4.5;
        item.add(v, QStringLiteral("Item%1").arg(QLatin1String(c.campo)));
        x += c.largura;
    }
    // Order matters here: the header goes into the item band before the item band is moved into
    // the section, because pronta empties each builder.
    item.banda().subordinadas.push_back(colunas.pronta());
    b.banda().subordinadas.push_back(item.pronta());
    return b.pronta();
}

// A page footer shown only on page 1, 3.6 + 28 = 31.6 mm high. It holds the
// complementary-information box (130 mm) and the reserved box (66 mm), and both frames have
// esticar set.
BandaModelo dadosAdicionais()
{
    const double altura = 28;
    Banda b(TipoBanda::RodapePagina, QStringLiteral("DadosAdicionais"), kAlturaTitulo + altura);
    b.banda().visivelSe = QStringLiteral("Pagina == 1");
    b.titulo(QStringLiteral("DADOS ADICIONAIS"), 0);
    const double larguraInfo = 130;
    ObjetoModelo rotulo = texto(QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 0, kAlturaTitulo, larguraInfo, altura, fonte(kFonteRotulo));
    rotulo.bordas = BordaTodas;
    rotulo.esticar = true;
    b.add(rotulo);
    // The information text starts 2.3 mm down, under the caption drawn inside the same frame.
    ObjetoModelo info = texto(QStringLiteral("[informacoesComplementares()]"), 0, kAlturaTitulo + 2.3, larguraInfo, altura - 2.3, fonte(6.5));
    // Long texts make the box taller rather than being cut: the items give way to the next sheet.
    info.podeCrescer = true;
    b.add(info, QStringLiteral("InformacoesComplementares"));
    ObjetoModelo fisco = texto(QStringLiteral("RESERVADO AO FISCO"), larguraInfo, kAlturaTitulo, kLargura - larguraInfo, altura,
                               fonte(kFonteRotulo));
    fisco.bordas = BordaTodas;
    fisco.esticar = true;
    b.add(fisco);
    return b.pronta();
}

} // namespace

ModeloRelatorio modeloDanfe()
{
    ModeloRelatorio m;
    m.nome = QStringLiteral("DANFE");
    // The script is trimmed, so the stored text starts and ends without the raw literal's blank
    // lines.
    m.script = QString::fromUtf8(kScript).trimmed();
    PaginaModelo p;
    p.nome = QStringLiteral("Page1");
    p.margemEsquerda = 7;
    p.margemDireita = 7;
    p.margemTopo = 6;
    p.margemBase = 6;
    p.imprimirSeVazio = false;
    // Stub, header and footer come first, then the data bands: recipient, duplicates, taxes,
    // carrier and items.
    p.bandas.push_back(canhoto());
    p.bandas.push_back(emitente());
    p.bandas.push_back(dadosAdicionais());
    p.bandas.push_back(destinatario());
    p.bandas.push_back(duplicatas());
    p.bandas.push_back(impostos());
    p.bandas.push_back(transportador());
    p.bandas.push_back(produtos());
    m.paginas.push_back(std::move(p));
    return m;
}
