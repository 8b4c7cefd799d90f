/*
 * Tests the check screen's order lookup through ConferenciaFixture. Each test writes settings with
 * `parametro`, then opens the screen with `abrirTela`, which must come after, since settings are
 * read when the screen is created. It then looks up a scanned code with `pesquisar` and checks the
 * screen's fields, banner, tones and item list. Refused codes must show their exact message, an
 * error banner and the error tones, and must leave the screen waiting for a new order. Call
 * counters from `fbCallCounts` show how many statements, BLOB opens and transaction calls a
 * lookup, a scan and the screen's end cost.
 */
#include "check/ConferenciaFixture.h"
#include "check/ConferenciaSql.h"
#include "platform/db/FbCallCounts.h"

namespace {

// A scanned code and the exact banner text its refusal must show; both are UTF-8 bytes, read with
// fromUtf8.
struct CasoRecusa
{
    const char* codigo;
    const char* mensagem;
};

TEST_F(ConferenciaFixture, RecusasNaOrdemComSuasMensagens)
{
    // Both shipment settings on, so the two shipment refusals can be reached;
    // TestesDeEmbarqueSoComBiparEmbarque shows those same codes are found with them off.
    parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
    parametro("ATU_EMBARQUE_NF", "VALIDAR_NUMERO_PEDIDO_CLIENTE", "S");
    abrirTela();
    // Each code trips a different refusal; the key case adds a digit to a key the next test finds,
    // and the last four use characters the database cannot hold.
    const CasoRecusa casos[] = {
        {"XX000000000XX", "Pedido não encontrado para conferência"},
        {"BR000000002BR", "Pedido 000102 já conferido em 11/12/26 14:35"},
        {"BR000000003BR", "Pedido 000103 ainda não foi faturado"},
        {"BR000000004BR", "Pedido 000104 sem etiqueta de rastreio"},
        {"BR000000005BR", "Pedido com N.F. 1-1005-1 já EMBARCADA"},
        {"JD000000007BR", "Pedido MK-7788 já EMBARCADO na N.F 1-1006-1"},
        {"BR000000008BR", "Pedido 000108 não possui itens para conferência"},
        // A key must match exactly: one digit more finds nothing.
        {"352612123456780001995500100000100110000100150", "Pedido não encontrado para conferência"},
        // Characters the database's code page lacks or cannot compare (a C1 control, an emoji, a Chinese
        // character): no order's, in the station's words rather than the engine's transliteration error.
        {"BR\u0081123456789BR", "Pedido não encontrado para conferência"},
        {"BR123456789BR\u009d", "Pedido não encontrado para conferência"},
        {"BR\U0001F600", "Pedido não encontrado para conferência"},
        {"\u4e2d\u6587", "Pedido não encontrado para conferência"},
    };
    for (const CasoRecusa& c : casos) {
        // Cleared per case so each case sees only the tones of its own refusal.
        tons.limpar();
        EXPECT_FALSE(pesquisar(QString::fromUtf8(c.codigo))) << c.codigo;
        EXPECT_EQ(tela->banner().texto, QString::fromUtf8(c.mensagem)) << c.codigo;
        EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Erro);
        EXPECT_EQ(tons.tocados(), kTonsErro);
        // After a refusal, the scan field and the order field are emptied and the screen waits for
        // the next order, with no items loaded.
        EXPECT_TRUE(tela->campos.edtRastNfe.isEmpty());
        EXPECT_TRUE(tela->campos.edtPedido.isEmpty());
        EXPECT_TRUE(tela->aguardandoPedido());
        EXPECT_EQ(tela->cdsItens().recordCount(), 0);
    }
    // A refused lookup writes nothing.
    EXPECT_TRUE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000103'").isNull());
}

TEST_F(ConferenciaFixture, CodigosQueEncontramOPedidoPronto)
{
    abrirTela();
    // The same order found by its exact tracking code, by mixed case, with leading blanks and a
    // trailing tab and CR, and by its NF-e key.
    const char* codigos[] = {
        "BR123456789BR", "br123456789Br", "  BR123456789BR\t\r", "35261212345678000199550010000010011000010015",
    };
    for (const char* codigo : codigos) {
        tons.limpar();
        ASSERT_TRUE(pesquisar(QString::fromLatin1(codigo))) << codigo << " " << tela->banner().texto.toStdString();
        EXPECT_EQ(tela->campos.edtPedido, QStringLiteral("000101"));
        EXPECT_EQ(tela->campos.edtPedEcom, QStringLiteral("LV-5001"));
        EXPECT_EQ(tela->campos.edtCliente, QStringLiteral("Maria da Conceição Souza"));
        EXPECT_EQ(tela->campos.edtTransp, QStringLiteral("Correios - SEDEX"));
        EXPECT_EQ(tela->campos.edtVolume, QStringLiteral("3"));
        EXPECT_EQ(tela->campos.edtPares, QStringLiteral("4"));
        EXPECT_EQ(tela->campos.edtRastNfe, QString::fromLatin1(codigo)); // the scanned text stays
        EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Neutro);
        EXPECT_TRUE(tons.tocados().empty());
        EXPECT_FALSE(tela->aguardandoPedido());
        EXPECT_EQ(tela->cdsItens().recordCount(), 3);
        // Gives the order up so the next code is looked up from the waiting state.
        tela->btnDesistirClick();
    }
}

TEST_F(ConferenciaFixture, RastreioLongoPelosPrimeiros15Caracteres)
{
    abrirTela();
    // A lower-case 15-character text and the longer full code both find the order, while 16
    // characters do not: only exactly 15 characters act as a prefix.
    EXPECT_TRUE(pesquisar("jd0123456789012"));
    tela->btnDesistirClick();
    EXPECT_TRUE(pesquisar("JD0123456789012BRX0042"));
    tela->btnDesistirClick();
    EXPECT_FALSE(pesquisar("JD0123456789012B"));
}

TEST_F(ConferenciaFixture, KitExpandidoEmComponentes)
{
    abrirTela();
    ASSERT_TRUE(pesquisar("JD0123456789012"));
    RecordSet& itens = tela->cdsItens();
    // The kit is listed as its two component rows rather than as the single stored line.
    ASSERT_EQ(itens.recordCount(), 2);
    itens.first();
    EXPECT_EQ(itens.asString("PROD_IT"), QStringLiteral("MC300"));
    EXPECT_EQ(itens.asString("TAM_IT"), QStringLiteral("U"));
    EXPECT_EQ(itens.asString("DESC_PR"), QStringLiteral("Meia Cano Médio"));
    EXPECT_EQ(itens.asDecimal("QTPED_IT"), Decimal(2, 0));
    // Nothing is checked yet: CONFERIDO is N and QTCONF stays null until a box is scanned.
    EXPECT_EQ(itens.asString("CONFERIDO"), QStringLiteral("N"));
    EXPECT_TRUE(itens.isNull("QTCONF"));
    itens.next();
    EXPECT_EQ(itens.asString("PROD_IT"), QStringLiteral("TN100"));
    EXPECT_EQ(itens.asString("TAM_IT"), QStringLiteral("39")); // "*" takes the line's size
    EXPECT_EQ(itens.asString("DESC_PP"), QStringLiteral("Preto/Branco"));
    EXPECT_EQ(itens.asDecimal("QTPED_IT"), Decimal(2, 0));
    // The header counts the order as stored: one grid row of two units.
    EXPECT_EQ(tela->campos.edtVolume, QStringLiteral("1"));
    EXPECT_EQ(tela->campos.edtPares, QStringLiteral("2"));
}

TEST_F(ConferenciaFixture, TestesDeEmbarqueSoComBiparEmbarque)
{
    // With both settings off, both shipment codes are found; no refusal cleared the screen, so it
    // must be given up between them.
    abrirTela(); // both settings off
    EXPECT_TRUE(pesquisar("BR000000005BR"));
    tela->btnDesistirClick();
    EXPECT_TRUE(pesquisar("JD000000007BR"));

    parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
    abrirTela(); // shipment check on, customer-order validation off
    // Only the already-shipped invoice is refused; the customer order's shipments are checked only
    // when VALIDAR_NUMERO_PEDIDO_CLIENTE is also on, so the second code is still found.
    EXPECT_FALSE(pesquisar("BR000000005BR"));
    EXPECT_TRUE(pesquisar("JD000000007BR"));
}

// The screen's reads, from its parameters through every order's lookup and scans, run in one read-only transaction
// that only the screen's end commits. A lookup is one statement (the order, its items, the customer order's
// shipments when their validation is on, the server's time, the label as text: no BLOB calls), a scan one more.
TEST_F(ConferenciaFixture, LeiturasDaTelaNumaSoTransacao)
{
    parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
    for (const char* validar : {"N", "S"}) {
        parametro("ATU_EMBARQUE_NF", "VALIDAR_NUMERO_PEDIDO_CLIENTE", validar);
        abrirTela();
        // Taken after the screen opens, so the counts below leave out the reads of its parameters.
        const FbCallCounts antes = fbCallCounts();
        ASSERT_TRUE(pesquisar("BR123456789BR"));
        EXPECT_EQ(fbCallCounts().statements - antes.statements, 1) << validar;
        EXPECT_EQ(fbCallCounts().blobOpen - antes.blobOpen, 0) << validar;
        // Two box scans, each one more statement.
        for (const char* caixa : {"100001", "100002"}) {
            tela->campos.edtCxUnit = caixa;
            tela->ConferirCaixaUnitaria();
        }
        // One statement for the lookup plus one per scan: 1 + 2 = 3, whichever the validation
        // setting.
        EXPECT_EQ(fbCallCounts().statements - antes.statements, 1 + 2) << validar;
        tela->btnDesistirClick();
        // A second lookup in the same screen starts no transaction of its own and commits nothing.
        ASSERT_TRUE(pesquisar("BR123456789BR"));
        tela->btnDesistirClick();
        EXPECT_EQ(fbCallCounts().start - antes.start, 0) << validar;
        EXPECT_EQ(fbCallCounts().commit - antes.commit, 0) << validar;
        // Destroying the screen is its end, and only then is the single transaction committed.
        tela.reset();
        EXPECT_EQ(fbCallCounts().commit - antes.commit, 1) << validar;
    }
}

// A label longer than the lookup's one statement carries is read whole from its BLOB, and printed whole; one as
// long as it carries comes with the lookup. The order, its items and its refusals are the same either way.
TEST_F(ConferenciaFixture, EtiquetaLongaLidaInteira)
{
    // At exactly the length the lookup carries, no BLOB is opened; one character more, or 200000,
    // reads the label from its BLOB.
    const struct
    {
        int tamanho;
        bool comBlob;
    } casos[] = {{ConferenciaSql::etiquetaNaPesquisa, false}, {ConferenciaSql::etiquetaNaPesquisa + 1, true}, {200000, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tamanho);
        // Ends the previous case's screen and reruns the fixture's setup, so each size starts from
        // the same state.
        tela.reset();
        SetUp();
        // Label mode, so finishing the order prints the label and its bytes can be compared.
        parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA");
        QString etiqueta = QStringLiteral("^XA^FDConceição");
        // Pads to the exact length: the prefix is 15 characters and the end marker 3, so for a
        // length of 20 two x's go between them. The accented letters check that non-ASCII text
        // survives the BLOB read and the print.
        etiqueta += QString(caso.tamanho - etiqueta.size() - 3, u'x') + QStringLiteral("^XZ");
        Query grava(sistema->Conexao);
        grava.setSql(QStringLiteral("update E_PEDIDOS set ETIQ_CONTEUDO_PE = :E where NUM_PEDVENDA_PE = '000101'"));
        grava.setParam(QStringLiteral("E"), etiqueta);
        // One row changed confirms order 000101's e-commerce record exists to carry the label.
        ASSERT_EQ(grava.execSql(), 1);
        abrirTela();
        const FbCallCounts antes = fbCallCounts();
        ASSERT_TRUE(pesquisar("BR123456789BR"));
        EXPECT_EQ(fbCallCounts().blobOpen - antes.blobOpen > 0, caso.comBlob);
        EXPECT_EQ(tela->sqlPed().value(QStringLiteral("ETIQ_CONTEUDO_PE")).toString(), etiqueta);
        EXPECT_EQ(tela->cdsItens().recordCount(), 3);
        EXPECT_EQ(tela->campos.edtPares, QStringLiteral("4"));
        // Four boxes complete the order, matching its four pairs, so the conclusion and the print
        // follow.
        for (const char* caixa : {"100001", "100002", "100003", "100004"}) {
            tela->campos.edtCxUnit = caixa;
            tela->ConferirCaixaUnitaria();
        }
        ASSERT_TRUE(tela->AguardarImpressoes());
        EXPECT_EQ(tela->banner().texto, QStringLiteral("Pedido conferido com sucesso"));
        // The printer receives the whole label in Latin-1 followed by CR LF.
        EXPECT_EQ(etiquetaImpressa(), (etiqueta + QStringLiteral("\r\n")).toLatin1());
        // Removes the port file so the next case's print is compared alone.
        QFile::remove(porta);
    }
}

TEST_F(ConferenciaFixture, ConfiguracaoLidaNaCriacao)
{
    // Only the exact upper-case values select a mode; a trailing blank, lower case or any other
    // value gives miNenhum.
    const std::pair<const char*, int> modos[] = {
        {"ETIQUETA", TelaConferencia::miEtiqueta},  {"DOCUMENTO", TelaConferencia::miDocumento},
        {"ETIQUETA/DOCUMENTO", TelaConferencia::miEtiquetaDocumento}, {"ETIQUETA ", TelaConferencia::miNenhum},
        {"etiqueta", TelaConferencia::miNenhum},   {"NENHUMA", TelaConferencia::miNenhum},
    };
    for (const auto& [valor, modo] : modos) {
        parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", valor);
        EXPECT_EQ(abrirTela().FModoImpressao, modo) << valor;
    }
    // The report code is read trimmed, " 42 " giving 42, while the duplicate-XML flag is kept as
    // written, trailing blank included.
    parametro("CONF_ITENS_PEDIDO", "CODRELATORIO_A_IMPRIMIR", " 42 ");
    parametro("EMISNOTA", "GERAR_DUP_XML_NF_AVISTA", "S ");
    abrirTela();
    EXPECT_EQ(tela->FCodRelatorio, 42);
    EXPECT_EQ(tela->FGerarDupXmlAVista, QStringLiteral("S "));
    EXPECT_EQ(tela->FPortaImpressao, porta);

    // With no ETIQUETAS section the port falls back to LPT1; a key present but empty gives an
    // empty port rather than the fallback.
    inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\n[Paths]\nDB=%1\n").arg(banco->path()));
    EXPECT_EQ(abrirTela().FPortaImpressao, QStringLiteral("LPT1"));
    inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\n[Paths]\nDB=%1\n[ETIQUETAS]\nPORTA_IMPRESSAO=\n").arg(banco->path()));
    EXPECT_EQ(abrirTela().FPortaImpressao, QString());
}

TEST_F(ConferenciaFixture, EnterComRastreioVazioNaoPesquisa)
{
    abrirTela();
    tela->campos.edtRastNfe.clear();
    // Enter on an empty field plays no tone and leaves the banner neutral: no lookup, no refusal.
    tela->edtRastNfeKeyDown();
    EXPECT_TRUE(tons.tocados().empty());
    EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Neutro);
}

} // namespace
