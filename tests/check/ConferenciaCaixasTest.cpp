/*
 * Tests the check screen's scan of unit box labels against a demo order, as the operator sees it.
 * Each scan goes through the fixture's bipar, which fills the box field, runs the check, waits for
 * any prints and returns the banner text. Every outcome is also checked in the tones played, the
 * product fields and the screen's message list. Orders are searched by their tracking code, and
 * giving an order up (F2) clears what was counted for it.
 */
#include "check/ConferenciaFixture.h"

namespace {

class ConferenciaCaixas : public ConferenciaFixture
{
protected:
    // Each test starts with order 000101 open. The tones played by the lookup are cleared so that
    // tests compare only the tones of their own scans.
    void SetUp() override
    {
        ConferenciaFixture::SetUp();
        abrirTela();
        ASSERT_TRUE(pesquisar("BR123456789BR"));
        tons.limpar();
    }

    // The message list as CODIGO|MSG pairs, in the order they were added, so one comparison checks
    // both the normalised code and the text kept for each scan.
    QStringList mensagens()
    {
        QStringList lista;
        RecordSet& cds = tela->cdsConfCxUnit();
        for (cds.first(); !cds.eof(); cds.next())
            lista << cds.asString("CODIGO") + '|' + cds.asString("MSG");
        return lista;
    }
};

TEST_F(ConferenciaCaixas, CadaResultadoComSuaMensagem)
{
    EXPECT_EQ(bipar("100001"), QStringLiteral("Código 100001 conferido com sucesso."));
    EXPECT_EQ(tons.tocados(), kTonsSucesso);
    EXPECT_EQ(tela->campos.edtProduto, QStringLiteral("TN100-Tênis Corrida Leve"));
    EXPECT_EQ(tela->campos.edtPadron, QStringLiteral("001-Preto/Branco"));
    EXPECT_EQ(tela->campos.edtMarca, QStringLiteral("Varnek"));
    EXPECT_EQ(tela->campos.edtTam, QStringLiteral("38"));
    EXPECT_TRUE(tela->campos.edtCxUnit.isEmpty());

    tons.limpar();
    // Leading zeros are dropped before the code is compared, so this label is the box already
    // counted. An error clears the product fields that the success above filled.
    EXPECT_EQ(bipar("000100001"), QStringLiteral("Código 100001 já conferido."));
    EXPECT_EQ(tons.tocados(), kTonsErro);
    EXPECT_TRUE(tela->campos.edtProduto.isEmpty());
    EXPECT_EQ(bipar("abc"), QStringLiteral("Código inválido."));
    EXPECT_EQ(bipar("   "), QStringLiteral("Código inválido."));
    EXPECT_EQ(bipar("999999"), QStringLiteral("Código 999999 não encontrado."));
    // An unknown code is not remembered as read: the same code gets the same answer again.
    EXPECT_EQ(bipar("999999"), QStringLiteral("Código 999999 não encontrado."));
    EXPECT_EQ(bipar("100006"), QStringLiteral("Código 100006 CANCELADO em 09/12 17:45."));
    EXPECT_EQ(bipar("100005"), QStringLiteral("Produto TN100 | 001 | 42 não localizado no pedido."));
    // A box refused because its size is not in the order still counts as read, so scanning it
    // again reports it as already checked.
    EXPECT_EQ(bipar("100005"), QStringLiteral("Código 100005 já conferido."));
    // A code with more digits than a 64-bit integer holds is still answered and listed with its
    // digits as read.
    EXPECT_EQ(bipar("99999999999999999999"), QStringLiteral("Código 99999999999999999999 não encontrado."));
    tela->ConferirCaixaUnitaria(); // Enter on an empty field is filtered by the key handler, not here
    EXPECT_EQ(tela->banner().texto, QStringLiteral("Informe o código."));

    // Invalid text is listed with code 0, and the empty field with an empty code.
    EXPECT_EQ(mensagens(), (QStringList{
                               "100001|Código 100001 conferido com sucesso.",
                               "100001|Código 100001 já conferido.",
                               "0|Código inválido.",
                               "0|Código inválido.",
                               "999999|Código 999999 não encontrado.",
                               "999999|Código 999999 não encontrado.",
                               "100006|Código 100006 CANCELADO em 09/12 17:45.",
                               "100005|Produto TN100 | 001 | 42 não localizado no pedido.",
                               "100005|Código 100005 já conferido.",
                               "99999999999999999999|Código 99999999999999999999 não encontrado.",
                               "|Informe o código.",
                           }));
    // Nothing reaches the database before the order is complete.
    EXPECT_TRUE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
}

// A label carries a whole number: only a plain run of digits is one, and each key counts once whatever its text.
TEST_F(ConferenciaCaixas, CodigoEhUmaSequenciaDeDigitos)
{
    // One scan: the label text, the expected banner and the code expected as the newest list
    // entry.
    struct Caso
    {
        const char* lido;
        const char* mensagem;
        const char* codigo;
    };
    // Only spaces around the digits are trimmed; a tab, a sign, a separator, a control byte or
    // non-ASCII digits make the label invalid. All zeros is not a code. Values past the signed
    // 64-bit maximum are kept as text and looked up like any other code.
    const Caso casos[] = {
        {"  000100001 ", "Código 100001 conferido com sucesso.", "100001"},
        {"100001,4", "Código inválido.", "0"},
        {"100000.6", "Código inválido.", "0"},
        {"1.00001e5", "Código inválido.", "0"},
        {"1e5", "Código inválido.", "0"},
        {"-5", "Código inválido.", "0"},
        {"+100002", "Código inválido.", "0"},
        {"12 34", "Código inválido.", "0"},
        {"100002\t", "Código inválido.", "0"},
        {"\x01" "100002", "Código inválido.", "0"},
        {"\u0661\u0660\u0660\u0660\u0660\u0662", "Código inválido.", "0"}, // digits, but not ASCII ones
        {"0000", "Código inválido.", "0"},
        {" ", "Código inválido.", "0"},
        {"9223372036854775807", "Código 9223372036854775807 não encontrado.", "9223372036854775807"},
        {"9223372036854775808", "Código 9223372036854775808 não encontrado.", "9223372036854775808"},
        {"100001", "Código 100001 já conferido.", "100001"},
    };
    for (const Caso& caso : casos) {
        const QString lido = QString::fromUtf8(caso.lido);
        EXPECT_EQ(bipar(lido), QString::fromUtf8(caso.mensagem)) << caso.lido;
        RecordSet& cds = tela->cdsConfCxUnit();
        // The newest entry is the one this scan just added.
        cds.last();
        EXPECT_EQ(cds.asString("CODIGO"), QString::fromUtf8(caso.codigo)) << caso.lido;
    }
    RecordSet& itens = tela->cdsItens();
    // Of all the cases only the first one counts the box, so the order line for size 38 has one
    // unit checked.
    ASSERT_TRUE(itens.locate("PROD_IT;PADRON_IT;TAM_IT", {"TN100", "001", "38"}));
    EXPECT_EQ(itens.asInteger("QTCONF"), 1);
}

TEST_F(ConferenciaCaixas, ContagemNaoPassaDaQuantidadeEMaiusculasNaoImportam)
{
    // The box records product 'tn100' in lower case and still matches the order line 'TN100'. Both
    // boxes match a line that asks for one unit.
    executar("insert into CODCXUNIT (CODIGO_CX, PROD_CX, PADRON_CX, MARCA_CX, TAM_CX) values (200001, 'tn100', '002', 'X', '40')");
    executar("insert into CODCXUNIT (CODIGO_CX, PROD_CX, PADRON_CX, MARCA_CX, TAM_CX) values (200002, 'TN100', '002', 'X', '40')");
    EXPECT_EQ(bipar("200001"), QStringLiteral("Código 200001 conferido com sucesso."));
    // The line is already full, so the second box gets the not-in-order message instead of being
    // counted past the quantity.
    EXPECT_EQ(bipar("200002"), QStringLiteral("Produto TN100 | 002 | 40 não localizado no pedido."));
    RecordSet& itens = tela->cdsItens();
    ASSERT_TRUE(itens.locate("PROD_IT;PADRON_IT;TAM_IT", {"TN100", "002", "40"}));
    EXPECT_EQ(itens.asInteger("QTCONF"), 1);
    EXPECT_EQ(itens.asString("CONFERIDO"), QStringLiteral("S"));
}

TEST_F(ConferenciaCaixas, LinhasRepetidasEnchemUmaAposAOutra)
{
    // A second order line with the same product and pattern, size 40, one unit.
    executar("insert into ITENSPV (PEDIDO_IT, ITEM_IT, PROD_IT, PADRON_IT, SIT_IT) values ('000101', 4, 'TN100', '002', 'A')");
    executar("insert into ITENSPVGRADE (PEDIDO_IT, ITEM_IT, TAM_IT, QTPED_IT) values ('000101', 4, '40', 1)");
    executar("insert into CODCXUNIT (CODIGO_CX, PROD_CX, PADRON_CX, TAM_CX) values (200003, 'TN100', '002', '40')");
    // Giving the order up and searching it again reloads the items, so the new line takes part in
    // the check.
    tela->btnDesistirClick();
    ASSERT_TRUE(pesquisar("BR123456789BR"));
    EXPECT_EQ(bipar("100003"), QStringLiteral("Código 100003 conferido com sucesso."));
    EXPECT_EQ(bipar("200003"), QStringLiteral("Código 200003 conferido com sucesso."));
    RecordSet& itens = tela->cdsItens();
    int completas = 0;
    // Each box fills one of the two matching rows: both end up marked CONFERIDO, not one row
    // counted twice. Adding the comparison adds 1 for each complete row.
    for (itens.first(); !itens.eof(); itens.next())
        if (itens.asString("PROD_IT") == "TN100" && itens.asString("PADRON_IT") == "002")
            completas += itens.asString("CONFERIDO") == "S";
    EXPECT_EQ(completas, 2);
}

TEST_F(ConferenciaCaixas, DesistirLimpaTudoENaoGrava)
{
    // One box counted, then F2: the screen waits for an order again with its fields, items and
    // message list cleared and a neutral banner.
    bipar("100001");
    tela->btnDesistirClick();
    EXPECT_TRUE(tela->aguardandoPedido());
    EXPECT_TRUE(tela->campos.edtPedido.isEmpty());
    EXPECT_FALSE(tela->cdsItens().isActive());
    EXPECT_EQ(tela->cdsConfCxUnit().recordCount(), 0);
    EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Neutro);
    // Scanning the order again starts from zero.
    ASSERT_TRUE(pesquisar("BR123456789BR"));
    // The box counted before F2 is counted again as new, because the count was not kept.
    EXPECT_EQ(bipar("100001"), QStringLiteral("Código 100001 conferido com sucesso."));
    EXPECT_TRUE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
}

// F2 says on the banner what it did, without a tone: the operator knows the order was given up, not lost.
TEST_F(ConferenciaCaixas, DesistirDizNoBannerOQueFez)
{
    bipar("100001");
    tons.limpar();
    // The banner names the order and its progress: 1 of the order's 4 volumes had been read.
    tela->btnDesistirClick();
    EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Neutro);
    EXPECT_EQ(tela->banner().texto,
              QStringLiteral("Conferência do pedido 000101 abandonada (1 de 4 volumes lidos). Leia o próximo pedido."));
    EXPECT_TRUE(tons.tocados().empty());
    // With nothing on the screen, F2 has nothing to tell.
    tela->btnDesistirClick();
    EXPECT_EQ(tela->banner().texto, QString());
}

// A box counted for one order and scanned into another is refused naming its order, on this run and after a
// restart (the journal tells); giving the first order up frees its boxes.
TEST_F(ConferenciaCaixas, CaixaDeOutroPedidoDizDeQualPedidoE)
{
    // Box 100001 is counted for order 000101, which stays open while the kit order is searched.
    EXPECT_EQ(bipar("100001"), QStringLiteral("Código 100001 conferido com sucesso."));
    ASSERT_TRUE(pesquisar("JD0123456789012"));
    const QString pedidoKit = tela->campos.edtPedido;
    // With or without leading zeros, the box is refused, naming the order that holds it, and the
    // banner shows an error.
    EXPECT_EQ(bipar("0100001"), QStringLiteral("Código 100001 é do pedido 000101, não deste."));
    EXPECT_EQ(bipar("100001"), QStringLiteral("Código 100001 é do pedido 000101, não deste."));
    EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Erro);

    // A new screen stands for a restart: the refusal survives it.
    abrirTela();
    ASSERT_TRUE(pesquisar("JD0123456789012"));
    EXPECT_EQ(bipar("100001"), QStringLiteral("Código 100001 é do pedido 000101, não deste."));
    ASSERT_TRUE(pesquisar("BR123456789BR"));
    // Giving order 000101 up frees its box. The kit order then judges it by its product, which
    // that order lacks.
    tela->btnDesistirClick();
    ASSERT_TRUE(pesquisar("JD0123456789012"));
    // The kit order found now is the same one as before the restart.
    EXPECT_EQ(tela->campos.edtPedido, pedidoKit);
    EXPECT_EQ(bipar("100001"), QStringLiteral("Produto TN100 | 001 | 38 não localizado no pedido."));
}

// An order whose lines are all cancelled counts none of none, never an empty number.
TEST_F(ConferenciaCaixas, PedidoSoComLinhasCanceladasContaZeroDeZero)
{
    pesquisar("BR000000008BR");
    // With no active lines, the count shows zero of zero volumes.
    EXPECT_EQ(tela->volumesConferidos(), QStringLiteral("0 de 0 volumes"));
}

// No order is opened in SetUp: each test opens the screen itself.
class SomDaEstacao : public ConferenciaFixture
{
};

// Without tones half the feedback is gone: the station says so in its message list, once, without a banner or a
// journal line; the first order's list starts empty as usual.
TEST_F(SomDaEstacao, SemSomAvisaNaListaDeMensagens)
{
    abrirTela();
    // With working tones there is nothing to say and the list stays empty.
    EXPECT_EQ(tela->VerificarSom(), QString());
    EXPECT_EQ(tela->cdsConfCxUnit().recordCount(), 0);

    // Setting a reason makes the tone player report that it has no sound. The reason is quoted
    // inside the warning text.
    tons.motivoSemSom = "nenhum dispositivo de som default (No such file or directory)";
    const QString aviso = tela->VerificarSom();
    EXPECT_EQ(aviso, QStringLiteral("Sem som: os tons dos avisos não tocam (nenhum dispositivo de som default (No such "
                                    "file or directory)). O som volta quando o dispositivo funcionar."));
    // The warning is the list's only entry; it shows no banner and plays no tone.
    ASSERT_EQ(tela->cdsConfCxUnit().recordCount(), 1);
    tela->cdsConfCxUnit().first();
    EXPECT_EQ(tela->cdsConfCxUnit().asString("MSG"), aviso);
    EXPECT_EQ(tela->banner().texto, QString());
    EXPECT_TRUE(tons.tocados().empty());

    // Opening the first order clears the list as usual, warning included.
    ASSERT_TRUE(pesquisar("BR123456789BR"));
    EXPECT_EQ(tela->cdsConfCxUnit().recordCount(), 0);
}

} // namespace
