// The report module on a real database: templates found by code and by file name with their configured base, the
// report variables, the user functions, the sort modes of a template and the direct print's refusals.
#include "reports/AplicacaoGrafica.h"
#include "reports/FerramentasPdf.h"
#include "reports/ImpressaoQt.h"
#include "reports/ModelosTeste.h"

#include "check/ConferenciaFixture.h"
#include "reports/ERelatorio.h"
#include "reports/FormatoModelo.h"
#include "reports/FuncoesUsuario.h"
#include "ModoInstalarDanfe.h"
#include "reports/InstalacaoDanfe.h"
#include "reports/ModeloDanfe.h"
#include "reports/TdmFastReport.h"
#include "routines/ValorPorExtenso.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

// One line per client; the sort page, when asked, with or without the dataset list.
ModeloRelatorio lista(const QString& paginaOrdenacao = {})
{
    // Each line prints NOME/CIDADE, so orders on both fields can be read off the output. The sort
    // page carries the two lists, the up and down buttons and the descending check box, plus the
    // dataset combo for "TD".
    ModeloRelatorio m;
    m.nome = QStringLiteral("Clientes");
    PaginaModelo p;
    p.nome = QStringLiteral("Page1");
    p.bandas.push_back(banda(TipoBanda::Dados, "MasterData1", {texto("Linha", "[frxDBDataset1.NOME]/[frxDBDataset1.CIDADE]")},
                             "frxDBDataset1"));
    m.paginas.push_back(p);
    if (!paginaOrdenacao.isEmpty()) {
        PaginaModelo d;
        d.nome = QStringLiteral("dpOrdenacao");
        d.dialogo = true;
        d.controles = {{"lista", "listDisp"}, {"lista", "listSelec"}, {"botao", "sbUp"}, {"botao", "sbDown"},
                       {"caixaSelecao", "cbOrdenarDecrescente"}};
        if (paginaOrdenacao == u"TD")
            d.controles.push_back({"combo", "cbListaDB"});
        m.paginas.push_back(d);
    }
    return m;
}

// Gives one string per prepared item, page by page, with an item's lines joined by newlines.
QStringList linhas(const RelatorioPreparado& r)
{
    QStringList t;
    for (const PaginaPreparada& p : r.paginas)
        for (const ItemPreparado& i : p.itens)
            t << i.linhas.join(u'\n');
    return t;
}

// A window as far as the module can tell: it has the "updatesEnabled" property.
class JanelaDona : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool updatesEnabled READ updatesEnabled WRITE setUpdatesEnabled)
public:
    bool updatesEnabled() const { return m_ativa; }
    // Every change is kept, so a test can see the module switch updates off and back on.
    void setUpdatesEnabled(bool ativa)
    {
        m_ativa = ativa;
        mudancas << ativa;
    }
    QList<bool> mudancas;

private:
    bool m_ativa = true;
};

class TdmFastReportTest : public ComAplicacaoGrafica, public ConferenciaFixture {
protected:
    void SetUp() override
    {
        ConferenciaFixture::SetUp();
        // Two Anas and two Recifes, so a sort on one field leaves ties for a second field to
        // decide.
        criarClientes(clientes, {{"Ana", "Recife"}, {"Bia", "Natal"}, {"Ana", "Belém"}, {"Caio", "Recife"}});
    }

    // Writes a row for the frmTeste screen with a file name in NOMEARQUIVO_RP. Loading by name and
    // the base template lookup both find rows through that column.
    void gravar(int codigo, const QString& arquivo, const ModeloRelatorio& modelo, const QString& ordem = {})
    {
        Query q(sistema->Conexao);
        q.setSql(QStringLiteral("insert into REPORTS (CODIGO_RP, NOMEARQUIVO_RP, ARQUIVO_RP, FORMULARIO_RP, ORDEM_RP) "
                                "values (:COD, :NOME, :ARQ, 'frmTeste', :ORDEM)"));
        q.setParam(QStringLiteral("COD"), codigo);
        q.setParam(QStringLiteral("NOME"), arquivo);
        q.setParam(QStringLiteral("ARQ"), gravarModelo(modelo));
        q.setParam(QStringLiteral("ORDEM"), ordem);
        q.execSql();
    }

    // Builds a module on the fixture's system, bound to the clients, with an optional owner that
    // the test can watch.
    std::unique_ptr<TdmFastReport> modulo(QObject* dono = nullptr)
    {
        auto m = std::make_unique<TdmFastReport>(dono, sistema.get());
        m->DefinirDataSetPrincipal(&clientes);
        return m;
    }

    RecordSet clientes;
};

TEST_F(TdmFastReportTest, CodigoZeroSoAvisaECodigoInexistenteNaoImprimeNada)
{
    auto m = modulo();
    // Code 0 only shows an error box and leaves CodRelatorio at 0. A code with no row throws.
    m->ImprimirRelatorio(0);
    EXPECT_EQ(caixas.erros, QStringList{QStringLiteral("Código do Relatório não Informado.")});
    EXPECT_EQ(m->CodRelatorio, 0);
    try {
        m->ImprimirRelatorio(99);
        ADD_FAILURE() << "imprimiu um relatório inexistente";
    } catch (const ERelatorio& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Relatório 99 não encontrado."));
    }

    // A code that is not there leaves the template already loaded.
    gravar(5, QStringLiteral("Clientes.json"), lista());
    // Loading by code fills the template and reports whether a row was found.
    ModeloRelatorio carregado;
    ASSERT_TRUE(m->CarregarRelatorio(carregado, 5, {}));
    EXPECT_EQ(carregado.nome, QStringLiteral("Clientes"));
    EXPECT_FALSE(m->CarregarRelatorio(carregado, 6, {}));
    EXPECT_EQ(carregado.nome, QStringLiteral("Clientes"));
    // By file name, whatever folder the caller names.
    ModeloRelatorio porNome;
    // Only the file name counts, so both a Windows path and a Unix path find Clientes.json.
    EXPECT_TRUE(m->CarregarRelatorio(porNome, 0, QStringLiteral("C:\\Relatorios\\Clientes.json")));
    EXPECT_TRUE(m->CarregarRelatorio(porNome, 0, QStringLiteral("/srv/rel/Clientes.json")));
    EXPECT_FALSE(m->CarregarRelatorio(porNome, 0, QStringLiteral("Outro.json")));

    // A row holding something else than a template of this program is refused with a clear error.
    Query q(sistema->Conexao);
    // A row with no screen key and an XML body in ARQUIVO_RP.
    q.setSql(QStringLiteral("insert into REPORTS (CODIGO_RP, ARQUIVO_RP) values (7, :A)"));
    q.setParam(QStringLiteral("A"), QByteArray("<?xml version=\"1.0\"?><TfrxReport/>"));
    q.execSql();
    EXPECT_THROW(m->ImprimirRelatorio(7), ERelatorio);
}

TEST_F(TdmFastReportTest, VariaveisEBaseConfiguradaDoHerdeiro)
{
    parametro("CONFIG_RELATORIOS", "NOME_EMPRESA", "Calçados D'Ávila");
    ModeloRelatorio base;
    base.nome = QStringLiteral("Base");
    PaginaModelo p;
    p.nome = QStringLiteral("Page1");
    p.bandas.push_back(banda(TipoBanda::CabecalhoPagina, "PageHeader1",
                             {texto("Cab", "[TITULO_RELATORIO]|[NOME_EMPRESA]|[COD_EMPRESA]|[CODIGO_RELATORIO]|"
                                           "[typeof CODIGO_RELATORIO]")}));
    base.paginas.push_back(p);
    // The base row's file name is the default base: FRelatorioBase holds it while no
    // RELATORIO_BASE is set.
    gravar(1, QStringLiteral("RelatorioBase2.fr3"), base);
    ModeloRelatorio outra = base;
    outra.paginas[0].bandas[0].objetos[0].texto = QStringLiteral("BASE OUTRA");
    gravar(2, QStringLiteral("Outra.fr3"), outra);
    ModeloRelatorio herdeiro = lista();
    // The base named inside the template is not the one used. The configured base is used instead.
    herdeiro.herdaDe = QStringLiteral("NomeGravadoPeloDesenhista.fr3");
    gravar(10, QStringLiteral("Clientes.json"), herdeiro);

    auto m = modulo();
    // The module reads the base setting when it is built, which is why each later setting gets a
    // new module.
    EXPECT_EQ(m->FRelatorioBase, QStringLiteral("RelatorioBase2.fr3"));
    EXPECT_EQ(m->FNomeEmpresa, QStringLiteral("Calçados D'Ávila"));
    ModeloRelatorio carregado;
    ASSERT_TRUE(m->CarregarRelatorio(carregado, 10, {}));
    m->CarregarModelo(carregado);
    // A title and a company name with quotes print exactly as given, without escaping.
    m->TituloRelatorio = QStringLiteral("LOGÍSTICA 'A'");
    m->CodRelatorio = 10;
    QStringList t = linhas(m->PrepararPaginas());
    ASSERT_FALSE(t.isEmpty());
    // The base's header comes first, then the heir's rows in dataset order. CODIGO_RELATORIO
    // reaches the script as a number.
    EXPECT_EQ(t[0], QStringLiteral("LOGÍSTICA 'A'|Calçados D'Ávila|%1|10|number").arg(sistema->CodEmpresa));
    EXPECT_EQ(t.mid(1), (QStringList{"Ana/Recife", "Bia/Natal", "Ana/Belém", "Caio/Recife"}));

    // With RELATORIO_BASE naming Outra.fr3, the header comes from that row's text.
    parametro("CONFIG_RELATORIOS", "RELATORIO_BASE", "Outra.fr3");
    auto comOutra = modulo();
    ASSERT_TRUE(comOutra->CarregarRelatorio(carregado, 10, {}));
    comOutra->CarregarModelo(carregado);
    EXPECT_EQ(linhas(comOutra->PrepararPaginas()).first(), QStringLiteral("BASE OUTRA"));

    // A configured base with no row makes loading throw, and the message names the file.
    parametro("CONFIG_RELATORIOS", "RELATORIO_BASE", "Falta.fr3");
    auto semBase = modulo();
    try {
        semBase->CarregarRelatorio(carregado, 10, {});
        ADD_FAILURE() << "carregou sem a base";
    } catch (const ERelatorio& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Relatório base \"Falta.fr3\" não encontrado."));
    }
}

TEST_F(TdmFastReportTest, FuncoesDoUsuarioNaOrdemENoScript)
{
    QStringList declaracoes;
    // The functions are declared in this order, all under one category.
    for (const FuncaoUsuario& f : funcoesUsuario())
        declaracoes << f.declaracao;
    EXPECT_EQ(declaracoes, (QStringList{
        "function ExtensoMoeda(xValor: Currency): string", "function Extenso(xValor: Currency): string",
        "function RemoveCaracterString(xValor, xCaracter: String): string",
        "function SubstituiCaracterString(xValor, xCaracter, xSubstituto: String): string",
        "function ProximoDiaUtil(xData: Date): Date", "function FormatarCpfCnpj(xCpfCnpj: String): string"}));
    EXPECT_EQ(categoriaFuncoesUsuario(), QStringLiteral("Vek - Funções"));

    auto m = modulo();
    // 18 May 2024 was a Saturday.
    const QDateTime sabado(QDate(2024, 5, 18), QTime(15, 30));
    const struct {
        const char* nome;
        QVariantList argumentos;
        QVariant esperado;
    } casos[] = {
        {"EXTENSO", {1234.5}, ValorPorExtenso(QString(), 1234.5)},
        {"EXTENSOMOEDA", {QStringLiteral("1.234,50")}, ValorPorExtenso(QStringLiteral("M"), 1234.5)},
        {"EXTENSOMOEDA", {7}, ValorPorExtenso(QStringLiteral("M"), 7)},
        {"REMOVECARACTERSTRING", {QStringLiteral("12.345-6.A.a"), QStringLiteral(".")}, QStringLiteral("12345-6Aa")},
        {"REMOVECARACTERSTRING", {QStringLiteral("aAa"), QStringLiteral("a")}, QStringLiteral("A")},
        {"SUBSTITUICARACTERSTRING", {QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("/")}, QStringLiteral("a/b/c")},
        {"SUBSTITUICARACTERSTRING", {QStringLiteral("abc"), QString(), QStringLiteral("/")}, QStringLiteral("abc")},
        {"PROXIMODIAUTIL", {sabado}, QDateTime(QDate(2024, 5, 20), QTime(0, 0))},
        {"PROXIMODIAUTIL", {QDateTime(QDate(2024, 5, 17), QTime(9, 0))}, QDateTime(QDate(2024, 5, 17), QTime(0, 0))},
        {"PROXIMODIAUTIL", {QStringLiteral("19/05/2024")}, QDateTime(QDate(2024, 5, 20), QTime(0, 0))},
        {"FORMATARCPFCNPJ", {QStringLiteral("12345678909")}, QStringLiteral("123.456.789-09")},
        {"FORMATARCPFCNPJ", {QStringLiteral("12345678000195")}, QStringLiteral("12.345.678/0001-95")},
    };
    // EXTENSOMOEDA also takes a text in Brazilian format ("1.234,50" is 1234.5) and an integer.
    // REMOVECARACTERSTRING drops every match and keeps case, so "aAa" without "a" is "A". An empty
    // character replaces nothing. PROXIMODIAUTIL moves Saturday 18 or Sunday 19 May to Monday 20,
    // keeps Friday 17, and always drops the time. 11 digits get the CPF mask and 14 digits the
    // CNPJ mask.
    for (const auto& c : casos)
        EXPECT_EQ(m->frxReportUserFunction(QString::fromLatin1(c.nome), c.argumentos), c.esperado) << c.nome;

    // The same through a template's expressions, and a routine's refusal as the print's error.
    ModeloRelatorio modelo = lista();
    // A script Date counts months from 0, so (2024, 4, 18) is Saturday 18 May and getDate() gives
    // 20. The first row's Recife without "e" is Rcif. Extenso(2) comes with a space at each end.
    modelo.paginas[0].bandas[0].objetos[0].texto = QStringLiteral(
        "[FormatarCpfCnpj('12345678909')]|[ProximoDiaUtil(new Date(2024, 4, 18, 15, 30)).getDate()]|"
        "[RemoveCaracterString(frxDBDataset1.CIDADE, 'e')]|[Extenso(2)]");
    m->CarregarModelo(modelo);
    EXPECT_EQ(linhas(m->PrepararPaginas()).first(), QStringLiteral("123.456.789-09|20|Rcif| Dois "));
    // A negative value makes the routine refuse. The print's error then names the band, the object
    // and the routine.
    modelo.paginas[0].bandas[0].objetos[0].texto = QStringLiteral("[Extenso(-1)]");
    m->CarregarModelo(modelo);
    try {
        m->PrepararPaginas();
        ADD_FAILURE() << "aceitou valor negativo";
    } catch (const ERelatorio& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("MasterData1.Linha"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("EXTENSO"))) << e.message().toStdString();
    }
}

TEST_F(TdmFastReportTest, OrdenacaoSomenteOpcionalETodosOsDatasets)
{
    // The dataset is indexed by CIDADE before any print; this is the order each mode must give
    // back.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("x.pdf"));
    clientes.setIndexFieldNames(QStringLiteral("CIDADE"));

    // "SO": no sort page, the dataset prints in its order and keeps it.
    auto m = modulo();
    // With no sort page the mode is "SO", and the rows come in the dataset's CIDADE order,
    // Ana/Recife ahead of Caio/Recife.
    m->CarregarModelo(lista());
    EXPECT_EQ(linhas(m->PrepararPaginas()), (QStringList{"Ana/Belém", "Bia/Natal", "Ana/Recife", "Caio/Recife"}));
    EXPECT_EQ(m->FModoOrdenacao, QStringLiteral("SO"));
    m->ExportarPdf(pdf);
    EXPECT_EQ(clientes.indexFieldNames(), QStringLiteral("CIDADE"));

    // "OP": the current specification, " @DESC" making both fields descending; the order comes back afterwards.
    m->CarregarModelo(lista(QStringLiteral("OP")));
    // Both fields descend: Caio, Bia, then the two Anas with Recife before Belém.
    m->FOrdenacaoAtual = QStringLiteral("NOME;CIDADE @DESC");
    EXPECT_EQ(linhas(m->PrepararPaginas()), (QStringList{"Caio/Recife", "Bia/Natal", "Ana/Recife", "Ana/Belém"}));
    EXPECT_EQ(m->FModoOrdenacao, QStringLiteral("OP"));
    // Without " @DESC" both fields ascend.
    m->FOrdenacaoAtual = QStringLiteral("NOME;CIDADE");
    EXPECT_EQ(linhas(m->PrepararPaginas()), (QStringList{"Ana/Belém", "Ana/Recife", "Bia/Natal", "Caio/Recife"}));
    m->ExportarPdf(pdf);
    EXPECT_EQ(clientes.indexFieldNames(), QStringLiteral("CIDADE"));

    // "TD": every dataset of its own gets its stored specification; a new row takes the report's ORDEM_RP for the
    // main dataset and the current order for the others; nested datasets are not offered.
    RecordSet outros;
    outros.addField({"COD", FieldType::Integer});
    FieldDef filhos{"FILHOS", FieldType::DataSet};
    filhos.children = {{"X", FieldType::Integer}};
    outros.addField(filhos);
    outros.createDataSet();
    for (int cod : {3, 1, 2})
        outros.appendRecord({cod});
    m->DeclararDataSet(QStringLiteral("frxOutros"), &outros);
    m->DeclararDataSetAninhado(QStringLiteral("frxFilhos"), &outros, QStringLiteral("FILHOS"));
    // ORDEM_RP is "NOME @DESC" and there is a stored row only for frxOutros ("COD"). So the main
    // dataset takes ORDEM_RP, and frxOutros prints 1, 2, 3 although it was filled 3, 1, 2.
    gravar(20, QStringLiteral("Td.json"), lista(QStringLiteral("TD")), QStringLiteral("NOME @DESC"));
    executar(QStringLiteral("insert into REPORTS_ORDENACAO (ID_RO, COD_REPORTS_RO, FRX_USER_NAME_RO, ORDENACAO_RO) "
                            "values (0, 20, 'frxOutros', 'COD')"));
    ModeloRelatorio td;
    ASSERT_TRUE(m->CarregarRelatorio(td, 20, {}));
    td.paginas[0].bandas.push_back(banda(TipoBanda::Dados, "Outros", {texto("Cod", "#[frxOutros.COD]")}, "frxOutros"));
    m->CarregarModelo(td);
    // Set here for the print: the report's own order, and the code whose REPORTS_ORDENACAO rows
    // are read.
    m->FOrdemRelatorio = QStringLiteral("NOME @DESC");
    m->CodRelatorio = 20;
    EXPECT_EQ(linhas(m->PrepararPaginas()),
              (QStringList{"Caio/Recife", "Bia/Natal", "Ana/Belém", "Ana/Recife", "#1", "#2", "#3"}));
    EXPECT_EQ(m->FModoOrdenacao, QStringLiteral("TD"));
    EXPECT_EQ(clientes.indexFieldNames(), QStringLiteral("CIDADE"));   // given back
    // frxOutros had no index before the print and has none after it.
    EXPECT_EQ(outros.indexFieldNames(), QString());
    // The controls open on the main dataset and list only the datasets declared at the top level.
    // NOME is chosen, CIDADE is left, and descending is set. CIDADE is kept as the order to give
    // back.
    const ControlesOrdenacao& c = m->controlesOrdenacao();
    EXPECT_EQ(c.cbListaDB, (QStringList{"frxDBDataset1", "frxOutros"}));
    EXPECT_EQ(c.datasetAtual, QStringLiteral("frxDBDataset1"));
    EXPECT_EQ(c.listSelec, QStringList{"NOME"});
    EXPECT_EQ(c.listDisp, QStringList{"CIDADE"});
    EXPECT_TRUE(c.cbOrdenarDecrescente);
    EXPECT_EQ(m->ordenacoes().value("frxDBDataset1").ordemOrig, QStringLiteral("CIDADE"));
    // For frxOutros, COD is chosen and nothing is left, because the dataset field FILHOS is not
    // offered.
    m->SelecionarDataSetOrdenacao(QStringLiteral("frxOutros"));
    EXPECT_EQ(m->controlesOrdenacao().listSelec, QStringList{"COD"});
    EXPECT_TRUE(m->controlesOrdenacao().listDisp.isEmpty());

    // A stored specification that names no field of its dataset: the error box, then no order at all.
    executar(QStringLiteral("update REPORTS_ORDENACAO set ORDENACAO_RO = 'NAOEXISTE' where FRX_USER_NAME_RO = 'frxOutros'"));
    // After the four clients, frxOutros prints in append order 3, 1, 2. There is one error box,
    // and the module's stored sort for frxOutros is cleared.
    EXPECT_EQ(linhas(m->PrepararPaginas()).mid(4), (QStringList{"#3", "#1", "#2"}));
    EXPECT_EQ(caixas.erros, QStringList{QStringLiteral("Erro ao ordernar os campos \"NAOEXISTE\" do \"frxOutros\".")});
    EXPECT_EQ(outros.indexFieldNames(), QString());
    EXPECT_TRUE(m->ordenacoes().value("frxOutros").ordenacao.isEmpty());
}

TEST_F(TdmFastReportTest, InstalacaoDoDanfeGuardaOModeloEMantemOCodigo)
{
    // With the generator at 41 the first install takes 42. A second install keeps 42 and still
    // leaves a single row.
    executar(QStringLiteral("set generator COD_REPORTS to 41"));
    const int codigo = instalarModeloDanfe(*sistema->Conexao);
    EXPECT_EQ(codigo, 42);
    EXPECT_EQ(instalarModeloDanfe(*sistema->Conexao), codigo);   // again: the same row gets the template
    EXPECT_EQ(consultar("select count(*) from REPORTS").toInt(), 1);
    // The row is for the check screen, named DanfeRetrato.json, standard, system 5, and holds the
    // serialized DANFE template.
    EXPECT_EQ(consultar("select FORMULARIO_RP || '|' || NOMEARQUIVO_RP || '|' || PADRAO_RP || '|' || SISTEMA_RP "
                        "from REPORTS").toString(),
              QStringLiteral("frmConferencia_Logistica|DanfeRetrato.json|1|5"));
    EXPECT_EQ(consultar("select ARQUIVO_RP from REPORTS").toByteArray(), gravarModelo(modeloDanfe()));

    QByteArray saida, erro;
    QTextStream out(&saida, QIODevice::WriteOnly), err(&erro, QIODevice::WriteOnly);
    // Without activation the command reports the code and leaves CODRELATORIO_A_IMPRIMIR alone.
    // With a database path that does not exist it returns 1 and writes the error.
    EXPECT_EQ(instalarDanfeMain(banco->path(), false, out, err), 0);
    out.flush();
    EXPECT_TRUE(saida.contains("código 42")) << saida.constData();
    EXPECT_FALSE(saida.contains("CODRELATORIO_A_IMPRIMIR")) << saida.constData();
    EXPECT_EQ(instalarDanfeMain(QStringLiteral("/nao/existe/banco.fdb"), false, out, err), 1);
    err.flush();
    EXPECT_TRUE(erro.startsWith("Não foi possível instalar o modelo do DANFE")) << erro.constData();
}

// A database moving from the Windows program: its DANFE row holds that program's template, which the station
// refuses saying what to run; running it points the check screen at this program's template.
TEST_F(TdmFastReportTest, InstalacaoDoDanfeComAtivarApontaAConferenciaParaOModelo)
{
    Query q(sistema->Conexao);
    // Row 12 holds an XML template for the check screen. With the generator at 12 the install
    // takes 13.
    q.setSql(QStringLiteral("insert into REPORTS (CODIGO_RP, ARQUIVO_RP, FORMULARIO_RP) values (12, :A, 'frmConferencia_Logistica')"));
    q.setParam(QStringLiteral("A"), QByteArray("<?xml version=\"1.0\"?><TfrxReport Version=\"6.9\"/>"));
    q.execSql();
    executar(QStringLiteral("set generator COD_REPORTS to 12"));
    const struct {
        const char* caso;
        const char* antes;       // CODRELATORIO_A_IMPRIMIR before; nullptr: no row
        const char* informado;   // what the command says it replaced
    } casos[] = {
        {"modelo do Windows", "12", "antes era 12."},
        {"sem parâmetro", nullptr, "antes não estava definido."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts with no parameters. The first case points CODRELATORIO_A_IMPRIMIR at
        // 12; the second has no such row.
        executar(QStringLiteral("delete from PARAM"));
        if (c.antes) {
            parametro("CONF_ITENS_PEDIDO", "CODRELATORIO_A_IMPRIMIR", QString::fromLatin1(c.antes));
            try {
                // Printing row 12 throws, with a message that ends with the command to run.
                modulo()->ImprimirRelatorio(12);
                ADD_FAILURE() << "imprimiu o modelo do outro programa";
            } catch (const ERelatorio& e) {
                EXPECT_TRUE(e.message().endsWith(QStringLiteral("varnek --instalar-danfe BANCO --ativar")))
                    << e.message().toStdString();
            }
        }
        QByteArray saida, erro;
        QTextStream out(&saida, QIODevice::WriteOnly), err(&erro, QIODevice::WriteOnly);
        // With activation the parameter becomes 13 and the output says what it was before. The
        // second case finds row 13 already installed and keeps its code.
        ASSERT_EQ(instalarDanfeMain(banco->path(), true, out, err), 0) << erro.constData();
        out.flush();
        EXPECT_TRUE(saida.contains(QStringLiteral("CODRELATORIO_A_IMPRIMIR (grupo CONF_ITENS_PEDIDO) passou a 13; %1\n")
                                       .arg(QString::fromUtf8(c.informado))
                                       .toUtf8()))
            << saida.constData();
        EXPECT_EQ(consultar("select VALOR_PA from PARAM where GRUPO_PA = 'CONF_ITENS_PEDIDO' "
                            "and PARAM_PA = 'CODRELATORIO_A_IMPRIMIR'").toString(),
                  QStringLiteral("13"));
        EXPECT_EQ(consultar("select ARQUIVO_RP from REPORTS where CODIGO_RP = 13").toByteArray(),
                  gravarModelo(modeloDanfe()));
    }
}

// A template that never ends is stopped and named; the module prints the next report as usual.
TEST_F(TdmFastReportTest, ScriptSemFimEhInterrompidoComONomeDoRelatorio)
{
    using namespace std::chrono_literals;
    auto m = modulo();
    // A 300 ms budget, which the message shows as 0.3 s.
    m->LimitarScript(300ms);
    m->CodRelatorio = 40;
    const struct {
        const char* caso;
        QString script, texto, onde;
    } casos[] = {
        {"script do modelo", "while (true) {}", "[frxDBDataset1.NOME]", "script do relatório"},
        {"expressão", QString(), "[(function() { for (;;) {} })()]", "MasterData1.Linha"},
    };
    // Runs an endless loop first in the template's script, then in a text's expression. The
    // message names where each one ran.
    for (const auto& c : casos) {
        ModeloRelatorio modelo = lista();
        modelo.script = c.script;
        modelo.paginas[0].bandas[0].objetos[0].texto = c.texto;
        m->CarregarModelo(modelo);
        try {
            m->PrepararPaginas();
            ADD_FAILURE() << c.caso;
        } catch (const ERelatorio& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Relatório 40 \"Clientes\": Erro de script no relatório, em %1: o script "
                                                  "não terminou em 0.3 s e foi interrompido").arg(c.onde))
                << c.caso;
        }
    }
    // After two stops, the same module still prints a plain template.
    m->CarregarModelo(lista());
    EXPECT_EQ(linhas(m->PrepararPaginas()).value(0), QStringLiteral("Ana/Recife"));
}

// A text that closes the function its expression is compiled into, to run code of its own while it is compiled, or
// that holds more than one expression, is refused before any of it runs, naming the report and the object.
TEST_F(TdmFastReportTest, TextoQueNaoEhUmaExpressaoEhRecusado)
{
    auto m = modulo();
    m->CodRelatorio = 40;
    // Texts that try to close the wrapping function and run their own code, add statements, chain
    // with commas, hold two statements, or break the syntax. Each gets the same message, quoting
    // the text.
    const char* expressoes[] = {
        "0)})(),(function(){marca=1})(),(function(){return(0",
        "0); marca = 2; return (0",
        "0), marca = 3, (0",
        "1; 2",
        "frxDBDataset1.NOME +* 2",
    };
    for (const char* expressao : expressoes) {
        ModeloRelatorio modelo = lista();
        modelo.paginas[0].bandas[0].objetos[0].texto = QStringLiteral("[%1]").arg(QString::fromUtf8(expressao));
        m->CarregarModelo(modelo);
        try {
            m->PrepararPaginas();
            ADD_FAILURE() << expressao;
        } catch (const ERelatorio& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Relatório 40 \"Clientes\": Erro de script no relatório, em MasterData1.Linha: "
                                                  "\"%1\" não é uma expressão (erro de sintaxe, ou mais que uma expressão)")
                                       .arg(QString::fromUtf8(expressao)));
        }
    }
}

// The memory limit holds for the whole document: a band that keeps something of every row in a global (192 MiB a
// row here, each evaluation far below the limit) is stopped before the fourth row ends, naming the report.
TEST_F(TdmFastReportTest, DocumentoQueGuardaAlgoDeCadaBandaParaNoLimiteDeMemoria)
{
    auto m = modulo();
    m->CodRelatorio = 40;
    ModeloRelatorio modelo = lista();
    modelo.script = QStringLiteral("var guardados = [];");
    // Each row keeps a long string in a global. Four rows would keep 768 MiB against the 512 MiB
    // limit.
    modelo.paginas[0].bandas[0].objetos[0].texto = QStringLiteral("[guardados.push('xy'.repeat(48 * 1024 * 1024))]");
    m->CarregarModelo(modelo);
    try {
        m->PrepararPaginas();
        ADD_FAILURE() << "the document kept 768 MiB";
    } catch (const ERelatorio& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Relatório 40 \"Clientes\": Erro de script no relatório, em MasterData1.Linha: o "
                                              "script passou de 512 MiB de memória e foi interrompido"));
    }
    // After the stop, the module prints again.
    m->CarregarModelo(lista());
    EXPECT_EQ(linhas(m->PrepararPaginas()).value(0), QStringLiteral("Ana/Recife"));
}

// EMBUTIR_FONTES_PDF: "S" embeds the fonts in the PDF the module exports, anything else references the standard fonts;
// both read back the same text.
TEST_F(TdmFastReportTest, EmbutirFontesPdfEscolheAsFontesDoArquivo)
{
    QTemporaryDir pasta;
    // Each value is tested on a cleared PARAM table, with a new module built after the setting is
    // written.
    for (const char* valor : {"S", "N"}) {
        SCOPED_TRACE(valor);
        executar(QStringLiteral("delete from PARAM"));
        parametro("CONFIG_RELATORIOS", "EMBUTIR_FONTES_PDF", QString::fromLatin1(valor));
        auto m = modulo();
        m->CarregarModelo(lista());
        const QString pdf = pasta.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(valor)));
        m->ExportarPdf(pdf);
        EXPECT_TRUE(textoDoPdf(pdf).contains(QStringLiteral("Ana/Belém"))) << textoDoPdf(pdf).toStdString();
        // pdffonts lists the fonts: embedded ones show as CID TrueType, and the referenced
        // standard one shows as Helvetica.
        const QString fontes = QString::fromUtf8(executarFerramenta(QStringLiteral("pdffonts"), {pdf}));
        EXPECT_EQ(fontes.contains(QStringLiteral("CID TrueType")), *valor == 'S') << fontes.toStdString();
        EXPECT_EQ(fontes.contains(QStringLiteral("Helvetica")), *valor == 'N') << fontes.toStdString();
    }
}

// A global left by one document is not seen by the next.
TEST_F(TdmFastReportTest, CadaDocumentoComecaComGlobaisNovas)
{
    // Each script shows what the document before it left, then leaves something behind.
    const struct {
        const char* script;
        const char* anterior;
    } casos[] = {
        {"var anterior = typeof marca; marca = 1;", "undefined"},
        {"var anterior = typeof v + typeof this.w + typeof f; var v = 2; this.w = 3; this.f = function () {};",
         "undefinedundefinedundefined"},
        {"var anterior = typeof ''.marca + Math.round(1.4) + typeof JSON.parse + typeof Object.getOwnPropertyNames;"
         "String.prototype.marca = 'x'; Math.round = function () { return 9; }; delete JSON.parse;"
         "Object.getOwnPropertyNames = null;",
         "undefined1functionfunction"},
        // What cannot be undone: a new engine.
        {"var anterior = typeof fixa; Object.defineProperty(this, 'fixa', {value: 1});", "undefined"},
    };
    // Each script runs for three documents in one module, and every document must see what the
    // first one saw. So Math.round(1.4) is 1 again, and JSON.parse and Object.getOwnPropertyNames
    // are functions again.
    for (const auto& c : casos) {
        ModeloRelatorio modelo = lista();
        modelo.script = QString::fromUtf8(c.script);
        // The line is anterior, a space, then Extenso(2) with its own spaces, which gives two
        // spaces before Dois. This also shows that the user functions survive each reset.
        modelo.paginas[0].bandas[0].objetos[0].texto = QStringLiteral("[anterior] [Extenso(2)]");
        auto m = modulo();
        m->CarregarModelo(modelo);
        for (int documento = 1; documento <= 3; ++documento)
            EXPECT_EQ(linhas(m->PrepararPaginas()).value(0), QString::fromUtf8(c.anterior) + QStringLiteral("  Dois "))
                << c.script << " documento " << documento;
    }
}

TEST_F(TdmFastReportTest, ImpressaoQueFalhaDevolveAJanelaEAOrdem)
{
    // No scheduler answers: there is no default printer.
    qputenv("CUPS_SERVER", QFile::encodeName(QDir::temp().filePath(QStringLiteral("sem-cups-%1.sock")).arg(qApp->applicationPid())));
    gravar(30, QStringLiteral("Op.json"), lista(QStringLiteral("OP")));
    // The dataset is indexed by CIDADE and left on its last row before the print.
    clientes.setIndexFieldNames(QStringLiteral("CIDADE"));
    clientes.last();
    JanelaDona janela;
    auto m = modulo(&janela);
    try {
        m->ImprimirRelatorio(30);
        ADD_FAILURE() << "imprimiu sem impressora";
    } catch (const ERelatorio& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhuma impressora padrão está configurada nesta estação."));
    }
    // The owner's updates go off for the print and come back on despite the failure.
    EXPECT_EQ(janela.mudancas, (QList<bool>{false, true}));
    EXPECT_EQ(clientes.indexFieldNames(), QStringLiteral("CIDADE"));
    EXPECT_EQ(clientes.recNo(), 1);   // left at its end by the report, back on its first row
    // The failed print keeps the code it was asked for.
    EXPECT_EQ(m->CodRelatorio, 30);
    qunsetenv("CUPS_SERVER");
}

} // namespace

#include "TdmFastReportTest.moc"
