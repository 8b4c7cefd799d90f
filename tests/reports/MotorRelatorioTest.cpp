// The layout engine on small templates over in-memory datasets: bands, growth, page breaks, scripts, inheritance.
#include "reports/AplicacaoGrafica.h"

#include "platform/dataset/RecordSet.h"
#include "platform/runtime/Encerramento.h"
#include "reports/AmbienteScript.h"
#include "reports/ERelatorio.h"
#include "reports/FontesDados.h"
#include "reports/FormatoModelo.h"
#include "reports/HerancaModelo.h"
#include "reports/MotorRelatorio.h"

#include <QImage>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Sets position and size explicitly; word wrap and every other field keep ObjetoModelo's defaults.
ObjetoModelo texto(const QString& nome, const QString& conteudo, double x, double y, double largura, double altura)
{
    ObjetoModelo o;
    o.nome = nome;
    o.texto = conteudo;
    o.x = x;
    o.y = y;
    o.largura = largura;
    o.altura = altura;
    return o;
}

// Takes the height directly and leaves dataset empty, so bands that read data set it afterwards.
BandaModelo banda(TipoBanda tipo, const QString& nome, double altura, std::vector<ObjetoModelo> objetos = {})
{
    BandaModelo b;
    b.tipo = tipo;
    b.nome = nome;
    b.altura = altura;
    b.objetos = std::move(objetos);
    return b;
}

// Every text line of a page, in the order laid out.
QStringList textos(const PaginaPreparada& pagina)
{
    // Only text items count, so lines and images are skipped. A multi-line item is joined with
    // newlines, so it comes out as one entry.
    QStringList r;
    for (const ItemPreparado& item : pagina.itens)
        if (item.tipo == ItemPreparado::Tipo::Texto)
            r << item.linhas.join(u'\n');
    return r;
}

// Returns the first text item whose joined text starts with comeco, or nullptr if none does. The
// pointer points into pagina and is valid only while that page lives.
const ItemPreparado* item(const PaginaPreparada& pagina, const QString& comeco)
{
    for (const ItemPreparado& i : pagina.itens)
        if (i.tipo == ItemPreparado::Tipo::Texto && i.linhas.join(u'\n').startsWith(comeco))
            return &i;
    return nullptr;
}

class MotorRelatorioTest : public ComAplicacaoGrafica, public ::testing::Test {
protected:
    // ITENS is a nested DataSet field. frxPedidos names the orders and frxItens the items of the
    // current order, so a detail band over frxItens follows the master's row.
    void SetUp() override
    {
        garantirAplicacaoGrafica();
        pedidos.addField({"NUM", FieldType::Integer});
        pedidos.addField({"CLIENTE", FieldType::String, 60});
        FieldDef itens{"ITENS", FieldType::DataSet};
        itens.children = {{"PROD", FieldType::String, 10}, {"DESC", FieldType::Memo}};
        pedidos.addField(itens);
        pedidos.createDataSet();
        fontes.definir(QStringLiteral("frxPedidos"), &pedidos);
        fontes.definirAninhado(QStringLiteral("frxItens"), &pedidos, QStringLiteral("ITENS"));
    }

    // The order is posted before its nested list is filled. Items are coded P<num>-<i>, so order
    // 2's third item is P2-3.
    void pedido(int num, const QString& cliente, int quantosItens, const QString& descricao = QStringLiteral("item"))
    {
        pedidos.append();
        pedidos.setValue(QStringLiteral("NUM"), num);
        pedidos.setValue(QStringLiteral("CLIENTE"), cliente);
        pedidos.post();
        RecordSet* itens = pedidos.nested(QStringLiteral("ITENS"));
        for (int i = 1; i <= quantosItens; ++i)
            itens->appendRecord({QStringLiteral("P%1-%2").arg(num).arg(i), descricao});
    }

    // A4 page: header with the page counter, a master band over orders, items under each order with a repeated
    // column header, and a page footer.
    ModeloRelatorio modeloPedidos()
    {
        PaginaModelo p;
        p.nome = QStringLiteral("Pagina1");
        p.bandas.push_back(banda(TipoBanda::CabecalhoPagina, "Cabecalho", 10,
                                 {texto("Folha", "Folha [Pagina]/[TotalPaginas]", 0, 0, 60, 5)}));
        p.bandas.push_back(banda(TipoBanda::RodapePagina, "Rodape", 8, {texto("Fim", "Rodapé [Pagina]", 0, 0, 60, 5)}));
        BandaModelo mestre = banda(TipoBanda::Dados, "Mestre", 8, {texto("Cli", "Pedido [frxPedidos.NUM]: [frxPedidos.CLIENTE]", 0, 0, 150, 6)});
        mestre.dataset = QStringLiteral("frxPedidos");
        BandaModelo detalhe = banda(TipoBanda::Dados, "Detalhe", 6,
                                    {texto("Prod", "[Linha]. [frxItens.PROD]", 0, 0, 30, 5),
                                     texto("Desc", "[frxItens.DESC]", 30, 0, 40, 5)});
        detalhe.dataset = QStringLiteral("frxItens");
        // Only the description may grow. The Separador line below has esticar set, so it takes the
        // band's grown height rather than its own 6 mm.
        detalhe.objetos[1].podeCrescer = true;
        ObjetoModelo linha;
        linha.tipo = TipoObjeto::Linha;
        linha.nome = QStringLiteral("Separador");
        linha.x = 80;
        linha.altura = 6;
        linha.esticar = true;
        detalhe.objetos.push_back(linha);
        BandaModelo colunas = banda(TipoBanda::CabecalhoDados, "Colunas", 6, {texto("Tit", "PRODUTO", 0, 0, 30, 5)});
        // When items continue on a new page, this column header is printed again at its top.
        colunas.repetirNaNovaPagina = true;
        detalhe.subordinadas.push_back(colunas);
        // In the data footer, [Linha] shows how many detail rows were printed, e.g. "Itens: 60".
        detalhe.subordinadas.push_back(banda(TipoBanda::RodapeDados, "Soma", 6, {texto("Qtd", "Itens: [Linha]", 0, 0, 30, 5)}));
        mestre.subordinadas.push_back(detalhe);
        p.bandas.push_back(mestre);
        ModeloRelatorio m;
        m.nome = QStringLiteral("Pedidos");
        m.paginas.push_back(p);
        return m;
    }

    // Each call builds a new engine over the fixture's script environment and sources, so
    // variables a test sets apply to its following calls.
    RelatorioPreparado preparar(const ModeloRelatorio& m) { return MotorRelatorio(script, fontes).preparar(m); }

    RecordSet pedidos;
    FontesDados fontes;
    AmbienteScript script;
};

TEST_F(MotorRelatorioTest, MestreDetalheQuebraPaginasRepetindoCabecalhos)
{
    pedido(1, QStringLiteral("Ana"), 2);
    pedido(2, QStringLiteral("Bruno"), 60);
    const RelatorioPreparado r = preparar(modeloPedidos());
    // 10 header + 8 footer + 20 margins leave 259 mm: order 1 with 2 items fits, order 2's 60 rows of 6 mm do not.
    ASSERT_EQ(r.paginas.size(), 2);
    // Every header must show the final total ("Folha 1/2" and "Folha 2/2"), so [TotalPaginas] is
    // known only once all pages are laid out.
    const int total = int(r.paginas.size());
    QStringList itensVistos;
    for (int n = 0; n < total; ++n) {
        const PaginaPreparada& p = r.paginas[n];
        const QStringList t = textos(p);
        EXPECT_EQ(t.first(), QStringLiteral("Folha %1/%2").arg(n + 1).arg(total));
        ASSERT_NE(item(p, "Rodapé"), nullptr);
        EXPECT_EQ(item(p, "Rodapé")->linhas.first(), QStringLiteral("Rodapé %1").arg(n + 1));
        const double topoRodape = item(p, "Rodapé")->area.top();
        // 297 mm page less a 10 mm bottom margin and the 8 mm footer puts the footer's top at 279.
        EXPECT_DOUBLE_EQ(topoRodape, 297 - 10 - 8);
        for (const ItemPreparado& i : p.itens)
            if (i.tipo == ItemPreparado::Tipo::Texto && !i.linhas.first().startsWith("Rodapé"))
                EXPECT_LE(i.area.bottom(), topoRodape + 1e-6) << i.linhas.join(' ').toStdString();
        // Item rows read like "1. P1-1"; the part after ". " is the product code.
        for (const QString& s : t)
            if (s.contains(QLatin1String(". P")))
                itensVistos << s.section(QLatin1String(". "), 1);
    }
    // Every item once, in order, each order's own numbering.
    ASSERT_EQ(itensVistos.size(), 62);
    // Order 1 gives indexes 0 and 1, so order 2's first item is at index 2.
    EXPECT_EQ(itensVistos[0], QStringLiteral("P1-1"));
    EXPECT_EQ(itensVistos[2], QStringLiteral("P2-1"));
    EXPECT_EQ(itensVistos.last(), QStringLiteral("P2-60"));
    EXPECT_EQ(textos(r.paginas[0]).count(QStringLiteral("PRODUTO")), 2);   // once per order
    EXPECT_EQ(textos(r.paginas[1]).first(), QStringLiteral("Folha 2/2"));
    EXPECT_EQ(textos(r.paginas[1])[1], QStringLiteral("PRODUTO"));          // repeated at the top of the new page
    EXPECT_TRUE(textos(r.paginas[1]).contains(QStringLiteral("Itens: 60")));
    // The datasets are left at their end.
    EXPECT_TRUE(pedidos.eof());
}

TEST_F(MotorRelatorioTest, TextoQueCresceAumentaABandaEEsticaOsVizinhos)
{
    // The 40 mm Desc box can grow, and this text needs more than one line in it.
    pedido(1, QStringLiteral("Ana"), 2, QStringLiteral("uma descrição comprida que não cabe numa linha de quarenta milímetros"));
    const RelatorioPreparado r = preparar(modeloPedidos());
    ASSERT_EQ(r.paginas.size(), 1);
    const PaginaPreparada& p = r.paginas[0];
    QVector<const ItemPreparado*> descricoes, separadores, produtos;
    for (const ItemPreparado& i : p.itens) {
        if (i.tipo == ItemPreparado::Tipo::Linha)
            separadores << &i;
        else if (i.linhas.join(' ').startsWith(u"uma descrição"))
            descricoes << &i;
        else if (i.linhas.first().contains(QLatin1String(". P1-")))
            produtos << &i;
    }
    ASSERT_EQ(descricoes.size(), 2) << textos(p).join('|').toStdString();
    ASSERT_EQ(separadores.size(), 2);
    ASSERT_EQ(produtos.size(), 2);
    EXPECT_GE(descricoes[0]->linhas.size(), 2);
    EXPECT_EQ(descricoes[0]->linhas.join(' '), QStringLiteral("uma descrição comprida que não cabe numa linha de quarenta milímetros"));
    // More than 6 mm shows that the box grew past its band's designed height.
    EXPECT_GT(descricoes[0]->area.height(), 6);
    // The stretched line spans the grown band, and the next row starts below it.
    EXPECT_DOUBLE_EQ(separadores[0]->area.height(), descricoes[0]->area.height());
    // The second item row starts exactly where the first row's grown description ends.
    EXPECT_NEAR(produtos[1]->area.top(), descricoes[0]->area.bottom(), 1e-6);
}

TEST_F(MotorRelatorioTest, PaginaSemDadosSaiOuNaoConformeOModelo)
{
    ModeloRelatorio m = modeloPedidos();
    EXPECT_EQ(preparar(m).paginas.size(), 1);   // header and footer only
    // With imprimirSeVazio false, a page whose data bands printed nothing is dropped altogether.
    m.paginas[0].imprimirSeVazio = false;
    EXPECT_EQ(preparar(m).paginas.size(), 0);
    // An order without items still prints its master band.
    pedido(7, QStringLiteral("Caio"), 0);
    const RelatorioPreparado r = preparar(m);
    ASSERT_EQ(r.paginas.size(), 1);
    EXPECT_TRUE(textos(r.paginas[0]).contains(QStringLiteral("Pedido 7: Caio")));
    EXPECT_FALSE(textos(r.paginas[0]).contains(QStringLiteral("PRODUTO")));   // no header without rows
}

TEST_F(MotorRelatorioTest, CondicoesScriptDoModeloVariaveisELinhas)
{
    pedido(1, QStringLiteral("Ana"), 3);
    pedido(2, QStringLiteral("O'Neil"), 1);
    ModeloRelatorio m = modeloPedidos();
    // A function from the template's script can be called from text expressions and conditions.
    m.script = QStringLiteral("function rotulo(n) { return 'Nº ' + n; }");
    BandaModelo& mestre = m.paginas[0].bandas[2];
    // Linhas('frxItens', 'PROD') gives the PROD column of the current order's items as an array.
    // Joined with +, order 1 gives P1-1+P1-2+P1-3.
    mestre.objetos[0].texto = QStringLiteral("[rotulo(frxPedidos.NUM)] [TITULO] [Linhas('frxItens', 'PROD').join('+')]");
    // The band shows for order 2 only while TITULO is non-empty.
    mestre.visivelSe = QStringLiteral("frxPedidos.NUM != 2 || TITULO.length > 0");
    ObjetoModelo so1 = texto("SoNoUm", "primeiro", 100, 0, 20, 5);
    so1.visivelSe = QStringLiteral("frxPedidos.NUM == 1");
    mestre.objetos.push_back(so1);
    // The variable holds an expression, not text. Inside each quoted piece a doubled quote is one
    // quote, so the value is D'Ávila e 'cia'.
    script.definirVariavel(QStringLiteral("TITULO"), QStringLiteral("'D''Ávila ' + 'e ''cia'''"));
    const RelatorioPreparado r = preparar(m);
    const QStringList t = textos(r.paginas[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Nº 1 D'Ávila e 'cia' P1-1+P1-2+P1-3"))) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Nº 2 D'Ávila e 'cia' P2-1")));
    // The object's own condition keeps "primeiro" on order 1 only.
    EXPECT_EQ(t.count(QStringLiteral("primeiro")), 1);

    // An empty TITULO makes the condition false for order 2, so its band is left out.
    script.definirVariavel(QStringLiteral("TITULO"), QStringLiteral("''"));
    EXPECT_FALSE(textos(preparar(m).paginas[0]).contains(QStringLiteral("Nº 2  P2-1")));
}

TEST_F(MotorRelatorioTest, ErroDeScriptDizOndeENaoAbreNada)
{
    pedido(1, QStringLiteral("Ana"), 1);
    // Each case expects ERelatorio with the place that failed in its message: the object as
    // band.object, the template's script, or the unknown source name.
    const struct {
        const char* caso;
        QString script, texto, esperado;
    } casos[] = {
        {"função inexistente", QString(), "[naoExiste(1)]", "Mestre.Cli"},
        {"sintaxe", QString(), "[frxPedidos.NUM +* 2]", "Mestre.Cli"},
        {"script do modelo", "function f( {", "[frxPedidos.NUM]", "script do relatório"},
        {"campo de dataset desconhecido", QString(), "[frxOutro.X]", "frxOutro"},
    };
    for (const auto& c : casos) {
        ModeloRelatorio m = modeloPedidos();
        m.script = c.script;
        m.paginas[0].bandas[2].objetos[0].texto = c.texto;
        try {
            preparar(m);
            // Reached only if preparar did not throw.
            ADD_FAILURE() << c.caso;
        } catch (const ERelatorio& e) {
            EXPECT_TRUE(e.message().contains(c.esperado)) << c.caso << ": " << e.message().toStdString();
        }
    }
    ModeloRelatorio m = modeloPedidos();
    // A band on a source never registered with fontes is refused too.
    m.paginas[0].bandas[2].dataset = QStringLiteral("frxNenhum");
    EXPECT_THROW(preparar(m), ERelatorio);
    // A template with no pages is also refused.
    EXPECT_THROW(preparar(ModeloRelatorio()), ERelatorio);
}

// The process's peak resident memory so far.
qint64 picoMemoria()
{
    // On Linux ru_maxrss is in kilobytes, hence the factor 1024.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return qint64(uso.ru_maxrss) * 1024;
}

// Templates that would take the station down stop with a message naming why: data bands nested five deep on one
// item list (40^5 bands, minutes and gigabytes unbounded) and a script filling arrays. The process stays far from
// the gigabytes either would reach.
TEST_F(MotorRelatorioTest, ModeloQueSeMultiplicaOuEncheAMemoriaParaNoLimite)
{
    pedido(1, QStringLiteral("Ana"), 40);
    ModeloRelatorio aninhado = modeloPedidos();
    // Starts at the detail band and nests four more bands over the same items, each under the
    // last. That gives five levels over 40 items, 40^5 band layouts if left to run.
    BandaModelo* nivel = &aninhado.paginas[0].bandas[2].subordinadas[0];
    for (int n = 2; n <= 5; ++n) {
        BandaModelo d = banda(TipoBanda::Dados, QStringLiteral("Nivel%1").arg(n), 6,
                              {texto("Prod", "[frxItens.PROD]", 0, 0, 30, 5)});
        d.dataset = QStringLiteral("frxItens");
        nivel->subordinadas.push_back(d);
        // nivel moves to the band just added, so the next level goes under it.
        nivel = &nivel->subordinadas.back();
    }
    ModeloRelatorio script = modeloPedidos();
    // Strings of 64 MiB made by copying memory, not element by element: the memory grows as fast on a busy machine
    // as on a quiet one, so the memory limit, not the time limit, stops it.
    script.script = QStringLiteral("var a = []; while (true) a.push('xy'.repeat(16 * 1024 * 1024));");

    // modelo is a reference, and both templates outlive the loop.
    const struct {
        const char* caso;
        const ModeloRelatorio& modelo;
        QString esperado;
    } casos[] = {
        {"bandas aninhadas", aninhado, QStringLiteral("o modelo multiplica suas bandas")},
        {"script que enche a memória", script, QStringLiteral("passou de 512 MiB de memória")},
    };
    for (const auto& c : casos) {
        try {
            preparar(c.modelo);
            ADD_FAILURE() << c.caso;
        } catch (const ERelatorio& e) {
            EXPECT_TRUE(e.message().contains(c.esperado)) << c.caso << ": " << e.message().toStdString();
        }
    }
    // A peak under 2 GiB shows both templates were stopped on their limits rather than growing on.
    EXPECT_LT(picoMemoria(), qint64(2) * 1024 * 1024 * 1024);
}

// Asked to end (SIGTERM), a template's script that would run to its 5 s limit stops at once.
TEST_F(MotorRelatorioTest, PedidoDeEncerramentoParaOScript)
{
    pedido(1, QStringLiteral("Ana"), 1);
    ModeloRelatorio m = modeloPedidos();
    m.script = QStringLiteral("while (true) {}");
    // The request is process-wide. It is cleared before the run and again at the end, or later
    // tests would stop at once.
    limparEncerramento();
    // The request comes 200 ms into the run, while the endless loop in the template script is
    // executing.
    std::thread sinal([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        solicitarEncerramento();
    });
    try {
        preparar(m);
        ADD_FAILURE() << "the script ran to its end";
    } catch (const ERelatorio& e) {
        EXPECT_TRUE(e.message().contains(mensagemEncerramento())) << e.message().toStdString();
    }
    // The thread is joined before the flag is tested again, so the request is surely set for the
    // next call.
    sinal.join();
    // Laid out after the request, a template without script stops at its first band.
    EXPECT_THROW(preparar(modeloPedidos()), ERelatorio);
    limparEncerramento();
}

TEST_F(MotorRelatorioTest, LeituraDecrescenteEEncolherParaCaber)
{
    pedido(1, QStringLiteral("Ana"), 0);
    pedido(2, QStringLiteral("Bruno"), 0);
    pedido(3, QStringLiteral("um nome de cliente longo demais para a caixa"), 0);
    ModeloRelatorio m = modeloPedidos();
    ObjetoModelo& cli = m.paginas[0].bandas[2].objetos[0];
    cli.texto = QStringLiteral("[frxPedidos.CLIENTE]");
    cli.largura = 30;
    cli.altura = 4;
    cli.quebraLinha = false;
    // No wrap, with tamanhoMinimo 4, lets the font shrink until the long name fits the 30 mm box,
    // but never below 4.
    cli.tamanhoMinimo = 4;
    // With frxPedidos read in descending order, order 3 is printed first, then 2 and 1.
    fontes.definirDecrescente(QStringLiteral("frxPedidos"), true);
    const RelatorioPreparado r = preparar(m);
    QStringList clientes;
    const ItemPreparado* longo = nullptr;
    for (const ItemPreparado& i : r.paginas[0].itens)
        if (i.fonte.tamanho < 8 || i.linhas.first() == "Ana" || i.linhas.first() == "Bruno") {
            clientes << i.linhas.first();
            if (i.fonte.tamanho < 8)
                longo = &i;
        }
    EXPECT_EQ(clientes, (QStringList{"um nome de cliente longo demais para a caixa", "Bruno", "Ana"}));
    ASSERT_NE(longo, nullptr);
    EXPECT_GE(longo->fonte.tamanho, 4);
}

TEST_F(MotorRelatorioTest, RodapeSoNaUltimaFolhaEImagensDeArquivo)
{
    pedido(1, QStringLiteral("Ana"), 70);
    ModeloRelatorio m = modeloPedidos();
    // A condition on the page count: the layout runs again once the count is known.
    m.paginas[0].bandas[1].visivelSe = QStringLiteral("Pagina == TotalPaginas");
    QTemporaryDir pasta;
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(pasta.filePath(QStringLiteral("logo.png"))));
    ObjetoModelo imagem;
    imagem.tipo = TipoObjeto::Imagem;
    imagem.nome = QStringLiteral("Logo");
    // An image object takes its file path from an expression. ARQUIVO_LOGO holds a quoted literal
    // with the temporary file's path.
    imagem.texto = QStringLiteral("[ARQUIVO_LOGO]");
    imagem.x = 150;
    imagem.largura = 30;
    imagem.altura = 8;
    m.paginas[0].bandas[0].objetos.push_back(imagem);
    script.definirVariavel(QStringLiteral("ARQUIVO_LOGO"), u'\'' + pasta.filePath(QStringLiteral("logo.png")) + u'\'');

    RelatorioPreparado r = preparar(m);
    // 70 items overflow one page, and the footer condition holds only on the second page.
    ASSERT_EQ(r.paginas.size(), 2);
    EXPECT_EQ(item(r.paginas[0], "Rodapé"), nullptr);
    ASSERT_NE(item(r.paginas[1], "Rodapé"), nullptr);
    EXPECT_EQ(item(r.paginas[1], "Folha")->linhas.first(), QStringLiteral("Folha 2/2"));
    for (const PaginaPreparada& p : r.paginas) {
        const auto logos = std::count_if(p.itens.begin(), p.itens.end(),
                                         [](const ItemPreparado& i) { return i.tipo == ItemPreparado::Tipo::Imagem; });
        // The logo sits in the page header, so each page carries exactly one.
        EXPECT_EQ(logos, 1);
    }
    // A picture file that is not there leaves its place empty.
    script.definirVariavel(QStringLiteral("ARQUIVO_LOGO"), QStringLiteral("'/nao/existe.png'"));
    r = preparar(m);
    for (const PaginaPreparada& p : r.paginas)
        EXPECT_TRUE(std::none_of(p.itens.begin(), p.itens.end(),
                                 [](const ItemPreparado& i) { return i.tipo == ItemPreparado::Tipo::Imagem; }));
}

TEST(FormatoModeloTest, GravaELeSemPerderNadaERecusaOutrosFormatos)
{
    ModeloRelatorio m;
    m.nome = QStringLiteral("Teste");
    m.script = QStringLiteral("function x() { return 1; }");
    PaginaModelo p;
    p.nome = QStringLiteral("P1");
    p.imprimirSeVazio = false;
    p.margemEsquerda = 5;
    BandaModelo b = banda(TipoBanda::Dados, "B", 12);
    b.dataset = QStringLiteral("frxDBDataset1");
    ObjetoModelo t = texto("T", "Olá [x()]", 1, 2, 3, 4);
    t.fonte.negrito = true;
    t.alinhamentoH = AlinhamentoH::Direita;
    t.alinhamentoV = AlinhamentoV::Meio;
    t.bordas = BordaTopo | BordaBase;
    t.corFundo = QStringLiteral("#eeeeee");
    b.objetos.push_back(t);
    ObjetoModelo img;
    img.tipo = TipoObjeto::Imagem;
    // Raw bytes of a picture; the round trip must keep them unchanged.
    img.imagem = QByteArray("\x89PNG\r\n", 6);
    b.objetos.push_back(img);
    b.subordinadas.push_back(banda(TipoBanda::CabecalhoDados, "C", 3));
    p.bandas.push_back(b);
    PaginaModelo d;
    d.nome = QStringLiteral("dpOrdenacao");
    d.dialogo = true;
    d.controles = {{QStringLiteral("combo"), QStringLiteral("cbListaDB")}};
    m.paginas = {p, d};

    const QByteArray json = gravarModelo(m);
    const ModeloRelatorio lido = lerModelo(json);
    // Writing what was read gives the same bytes, so no field is lost between gravarModelo and
    // lerModelo.
    EXPECT_EQ(gravarModelo(lido), json);
    EXPECT_EQ(lido.paginas[0].bandas[0].objetos[0].alinhamentoV, AlinhamentoV::Meio);
    EXPECT_EQ(lido.paginas[0].bandas[0].objetos[1].imagem, img.imagem);
    EXPECT_EQ(lido.paginas[0].bandas[0].subordinadas[0].tipo, TipoBanda::CabecalhoDados);
    // Looking up a page by name ignores case.
    EXPECT_EQ(lido.pagina("DPORDENACAO")->controles[0].nome, QStringLiteral("cbListaDB"));

    // A report of another format, a JSON object with only an empty page list, and an empty buffer
    // all get the same message.
    for (const QByteArray& outro : {QByteArray("<?xml version=\"1.0\"?><TfrxReport/>"), QByteArray("{\"paginas\":[]}"),
                                    QByteArray()}) {
        try {
            lerModelo(outro);
            ADD_FAILURE() << outro.constData();
        } catch (const ERelatorio& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O relatório gravado não é um modelo de relatório deste programa. Para "
                                                  "o DANFE, instale o modelo deste programa: varnek --instalar-danfe "
                                                  "BANCO --ativar"));
        }
    }
}

// A stored template whose page, margins or objects measure beyond any paper (a page of 1e9 mm) is refused, naming
// the measure and where it is; one at the bounds is read.
TEST(FormatoModeloTest, MedidasForaDosLimitesSaoRecusadas)
{
    // Builds and writes a one-band template with the given page width, left margin, object x and
    // font size. The bounds are checked by lerModelo, not by gravarModelo, which writes the 1e9
    // page without complaint.
    const auto comPagina = [](double largura, double margem, double x, double fonte) {
        ModeloRelatorio m;
        m.nome = QStringLiteral("Medidas");
        PaginaModelo p;
        p.nome = QStringLiteral("Pagina1");
        p.largura = largura;
        p.margemEsquerda = margem;
        BandaModelo b = banda(TipoBanda::Dados, "Dados", 10, {texto("T", "x", x, 0, 10, 5)});
        b.objetos[0].fonte.tamanho = fonte;
        p.bandas.push_back(b);
        m.paginas.push_back(p);
        return gravarModelo(m);
    };
    // The first case sits exactly on the bounds (width 5000, x -5000, font 500) and must be read;
    // each other case steps past one bound.
    const struct {
        QByteArray modelo;
        QString erro;   // empty: read
    } casos[] = {
        {comPagina(5000, 10, -5000, 500), {}},
        {comPagina(1e9, 10, 0, 8), "largura de Pagina1 vale 1e+09 (de 1 a 5000)"},
        {comPagina(210, 105.5, 0, 8), "margens de Pagina1 vale 105.5 (de 0 a 105)"},
        {comPagina(210, 10, 1e300, 8), "x de Dados.T vale 1e+300 (de -5000 a 5000)"},
        {comPagina(210, 10, 0, 0), "tamanho de Dados.T vale 0 (de 0.5 a 500)"},
    };
    for (const auto& c : casos) {
        try {
            lerModelo(c.modelo);
            // Reached on a successful read, which only the case with an empty error may do.
            EXPECT_TRUE(c.erro.isEmpty()) << c.erro.toStdString();
        } catch (const ERelatorio& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Modelo de relatório com medida fora dos limites: %1.").arg(c.erro));
        }
    }
}

TEST(HerancaModeloTest, HerdeiroSubstituiPorNomeEAcrescentaORestante)
{
    ModeloRelatorio base;
    base.nome = QStringLiteral("RelatorioBase2.fr3");
    base.script = QStringLiteral("var a = 1;");
    PaginaModelo p;
    p.nome = QStringLiteral("Page1");
    p.bandas.push_back(banda(TipoBanda::CabecalhoPagina, "PageHeader1", 20,
                             {texto("Empresa", "[NOME_EMPRESA]", 0, 0, 100, 6), texto("Titulo", "[TITULO_RELATORIO]", 0, 8, 100, 6)}));
    p.bandas.push_back(banda(TipoBanda::RodapePagina, "PageFooter1", 8, {texto("Pag", "[Pagina]", 0, 0, 10, 5)}));
    base.paginas.push_back(p);

    ModeloRelatorio herdeiro;
    herdeiro.nome = QStringLiteral("Clientes");
    herdeiro.herdaDe = QStringLiteral("RelatorioBase2.fr3");
    herdeiro.script = QStringLiteral("var b = 2;");
    PaginaModelo hp;
    hp.nome = QStringLiteral("PAGE1");
    hp.margemTopo = 15;
    hp.bandas.push_back(banda(TipoBanda::CabecalhoPagina, "pageheader1", 25, {texto("titulo", "Clientes", 0, 8, 100, 6)}));
    hp.bandas.push_back(banda(TipoBanda::Dados, "MasterData1", 6));
    herdeiro.paginas.push_back(hp);

    // Pages and bands are matched by name ignoring case: PAGE1 and pageheader1 take the base's
    // places, and MasterData1 is added after the base's bands. Inside the header, the heir's
    // titulo replaces Titulo, while the base's Empresa stays first.
    const ModeloRelatorio m = combinarComBase(base, herdeiro);
    EXPECT_EQ(m.nome, QStringLiteral("Clientes"));
    // The result no longer names a base, so it is not combined a second time.
    EXPECT_TRUE(m.herdaDe.isEmpty());
    // The scripts are joined base first, with a newline between them.
    EXPECT_EQ(m.script, QStringLiteral("var a = 1;\nvar b = 2;"));
    ASSERT_EQ(m.paginas.size(), 1u);
    // The heir's page settings win over the base's.
    EXPECT_EQ(m.paginas[0].margemTopo, 15);
    ASSERT_EQ(m.paginas[0].bandas.size(), 3u);
    const BandaModelo& cab = m.paginas[0].bandas[0];
    // The heir's band height, 25, replaces the base's 20.
    EXPECT_EQ(cab.altura, 25);
    ASSERT_EQ(cab.objetos.size(), 2u);
    EXPECT_EQ(cab.objetos[0].texto, QStringLiteral("[NOME_EMPRESA]"));
    EXPECT_EQ(cab.objetos[1].texto, QStringLiteral("Clientes"));
    EXPECT_EQ(m.paginas[0].bandas[2].nome, QStringLiteral("MasterData1"));
}

} // namespace
