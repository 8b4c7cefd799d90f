// The report module's windows offscreen: the report list, the preview's zoom, pages, find and batch-size field, and
// the designer editing a template on a real database, its errors located, saved as a new report and printed back by
// the new code. The application is the program's own, so a failing button is told as the program tells it.
#include "platform/install/InstallDir.h"
#include "platform/ui/AplicacaoVarnek.h"

#include "reports/ImpressaoQt.h"
#include "reports/ModelosTeste.h"

#include "check/ConferenciaFixture.h"
#include "document/MontadorDanfe.h"
#include "platform/db/Connection.h"
#include "reports/EntregaDanfe.h"
#include "reports/InstalacaoDanfe.h"
#include "reports/XmlDanfe.h"
#include "support/AmostrasNFe.h"
#include "support/Cups.h"
#include "reports/FormatoModelo.h"
#include "reports/InteracaoRelatorios.h"
#include "reports/TdmFastReport.h"
#include "reports/widgets/FFastRepSelec.h"
#include "reports/widgets/FOrdenacao.h"
#include "framework/widgets/KSButton.h"
#include "reports/widgets/FPreviewFastReport.h"
#include "reports/widgets/FProjetarRelatorio.h"
#include "reports/widgets/PaginaPreview.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <QRegularExpression>
#include <QScrollArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

void garantirAplicacao()
{
    // These are statics because the application keeps argc and argv for its whole life; the static
    // below is built on the first call only, so every test may call this function.
    static int argc = 1;
    static char nome[] = "reports_janelas_tests";
    static char* argv[] = {nome, nullptr};
    static AplicacaoVarnek* aplicacao = new AplicacaoVarnek(argc, argv);   // never destroyed, as in the widget tests
    Q_UNUSED(aplicacao);
}

// List it as the first base so that its constructor runs before the fixture's members, such as a
// TdmFastReport, are built.
struct ComAplicacaoWidgets {
    ComAplicacaoWidgets() { garantirAplicacao(); }
};

// Collects the header texts from left to right so that the column set can be compared in one
// check.
QStringList cabecalhos(const QTableWidget& grade)
{
    QStringList t;
    for (int c = 0; c < grade.columnCount(); ++c)
        t << grade.horizontalHeaderItem(c)->text();
    return t;
}

TEST(JanelaListaRelatorios, ColunasPadraoEscolhaPorDuploCliqueEFechar)
{
    garantirAplicacao();
    // Two rows with codes 12 and 11 and standard flags 0 and 1, which the grid shows as "0 - Não"
    // and "1 - Sim".
    const QVector<LinhaRelatorio> lista{{12, QStringLiteral("Alfa"), 0, {}, {}}, {11, QStringLiteral("Zeta"), 1, {}, {}}};
    TfrmFastRepSelec janela(lista);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Relatórios disponíveis"));
    QTableWidget& grade = *janela.dbgRelatorios();
    EXPECT_EQ(cabecalhos(grade), (QStringList{"Código", "Relatórios", "Padrão"}));
    EXPECT_EQ(grade.item(0, 2)->text(), QStringLiteral("0 - Não"));
    EXPECT_EQ(grade.item(1, 2)->text(), QStringLiteral("1 - Sim"));
    // The signal is emitted directly, so no real mouse event is needed; row 1 is "Zeta", which
    // shows the rows keep the given order and the chosen code is 11.
    emit grade.cellDoubleClicked(1, 1);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.codigoEscolhido(), 11);

    // A fresh dialog closed with btnFechar is rejected and reports 0, meaning no report was
    // chosen.
    TfrmFastRepSelec outra(lista);
    outra.findChild<QPushButton*>(QStringLiteral("btnFechar"))->click();
    EXPECT_EQ(outra.result(), QDialog::Rejected);
    EXPECT_EQ(outra.codigoEscolhido(), 0);
}

TEST(JanelaOrdenacao, DuploCliqueMoveCampoSetasReordenamEDecrescente)
{
    garantirAplicacao();
    // A module with no parent and no system is enough for the sorting window.
    TdmFastReport modulo(nullptr, nullptr);
    ControlesOrdenacao c;
    c.cbListaDB = {QStringLiteral("frxDBDataset1")};
    c.datasetAtual = QStringLiteral("frxDBDataset1");
    c.listDisp = {QStringLiteral("CIDADE"), QStringLiteral("UF")};
    c.listSelec = {QStringLiteral("NOME")};
    TfrmOrdenacao janela(modulo, c);
    QListWidget& disp = *janela.findChild<QListWidget*>(QStringLiteral("listDisp"));
    QListWidget& selec = *janela.findChild<QListWidget*>(QStringLiteral("listSelec"));
    emit disp.itemDoubleClicked(disp.item(1));   // UF chosen, after NOME
    // After the double-click, UF was appended as row 1, and sbUp moves it above NOME, giving UF,
    // NOME.
    selec.setCurrentRow(1);
    janela.findChild<QPushButton*>(QStringLiteral("sbUp"))->click();
    janela.findChild<QCheckBox*>(QStringLiteral("cbOrdenarDecrescente"))->setChecked(true);
    // Reads the controls back; the dataset is carried through unchanged.
    const ControlesOrdenacao r = janela.confirmados();
    EXPECT_EQ(r.listSelec, (QStringList{"UF", "NOME"}));
    EXPECT_EQ(r.listDisp, QStringList{"CIDADE"});
    EXPECT_TRUE(r.cbOrdenarDecrescente);
    EXPECT_EQ(r.datasetAtual, QStringLiteral("frxDBDataset1"));
}

// Three pages of one line each: "Linha 1" .. "Linha 3".
RelatorioPreparado tresPaginas()
{
    RelatorioPreparado r;
    for (int i = 1; i <= 3; ++i) {
        PaginaPreparada p;
        // Item 0 of each page is the header and item 1 is the line, so itemEncontrado 1 means
        // "Linha n" and 0 means "Cabeçalho".
        ItemPreparado a, b;
        a.linhas = {QStringLiteral("Cabeçalho")};
        b.linhas = {QStringLiteral("Linha %1").arg(i)};
        p.itens = {a, b};
        r.paginas << p;
    }
    return r;
}

class Previa : public ComAplicacaoWidgets, public ::testing::Test {
protected:
    TdmFastReport modulo{nullptr, nullptr};
};

TEST_F(Previa, ZoomPaginasELocalizar)
{
    TfrmPreviewFastReport janela(modulo, tresPaginas());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Visualização do Relatório"));
    EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
    QStringList rotulos;
    for (const QLabel* rotulo : janela.findChildren<QLabel*>())
        rotulos << rotulo->text();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Qtde Páginas por Impressão"))) << rotulos.join('|').toStdString();
    // The bar's pictures come from the preview's own list.
    for (const auto& [nome, acao] : {std::pair{"btnZoomMais", "ZOOM IN"}, {"btnUltima", "LAST"}, {"btnLocalizar", "PROCURAR"}}) {
        // IndiceAcao at 0 or above means the button's action was found in the preview's own list.
        const auto* botao = janela.findChild<TKSButton*>(QLatin1String(nome));
        ASSERT_TRUE(botao) << nome;
        EXPECT_EQ(botao->Action(), QLatin1String(acao));
        EXPECT_GE(botao->IndiceAcao(), 0) << nome;
    }
    // click() fires the button's signal without the window being shown.
    const auto clicar = [&](const char* nome) { janela.findChild<QPushButton*>(QLatin1String(nome))->click(); };
    const auto pagina = [&] { return janela.findChild<QLabel*>(QStringLiteral("lblPagina"))->text(); };

    // One step in takes the zoom from 1.0 to 1.25; six steps out are more than the zoom can take,
    // and it stops at 0.25 rather than reaching zero or below.
    clicar("btnZoomMais");
    EXPECT_DOUBLE_EQ(janela.navegacao().zoom(), 1.25);
    for (int i = 0; i < 6; ++i)
        clicar("btnZoomMenos");
    EXPECT_DOUBLE_EQ(janela.navegacao().zoom(), 0.25);

    EXPECT_EQ(pagina(), QStringLiteral("1 de 3"));
    clicar("btnUltima");
    EXPECT_EQ(pagina(), QStringLiteral("3 de 3"));
    // "Next" on the last page stays there; page navigation does not wrap.
    clicar("btnProxima");
    EXPECT_EQ(pagina(), QStringLiteral("3 de 3"));
    clicar("btnAnterior");
    EXPECT_EQ(pagina(), QStringLiteral("2 de 3"));
    clicar("btnPrimeira");
    EXPECT_EQ(pagina(), QStringLiteral("1 de 3"));

    // Found on the third page: the window goes there and marks the item; again, it goes round to the next.
    janela.findChild<QLineEdit*>(QStringLiteral("edtLocalizar"))->setText(QStringLiteral("linha 3"));
    // The match ignores case: "linha 3" finds "Linha 3", which is item 1 on page 3.
    clicar("btnLocalizar");
    EXPECT_EQ(pagina(), QStringLiteral("3 de 3"));
    EXPECT_EQ(janela.navegacao().itemEncontrado(), 1);
    janela.findChild<QLineEdit*>(QStringLiteral("edtLocalizar"))->setText(QStringLiteral("cabeçalho"));
    // The new text is found in the header of the page already shown, before pages 1 and 2 are
    // tried.
    clicar("btnLocalizar");
    EXPECT_EQ(pagina(), QStringLiteral("3 de 3"));
    EXPECT_EQ(janela.navegacao().itemEncontrado(), 0);
    // The next header after page 3 is on page 1, so the search wraps past the last page.
    clicar("btnLocalizar");
    EXPECT_EQ(pagina(), QStringLiteral("1 de 3"));
}

// An empty report: the preview says so; "Imprimir" and "E-mail" are refused in the error box, no file is left in
// "Email", and the window goes on.
TEST_F(Previa, RelatorioSemPaginasExplicadoImprimirEEmailRecusados)
{
    // Records the texts of the message boxes instead of showing them.
    RecordingMessageBoxes caixas;
    const QDir email(pastaInstalacao() + QStringLiteral("/Email"));
    // The folder is listed before and after the e-mail attempt to prove that no file is left
    // behind.
    const QStringList antes = email.entryList(QDir::Files);
    TfrmPreviewFastReport janela(modulo, RelatorioPreparado());
    // Shown and exposed so the mouse clicks go to visible buttons and isVisible afterwards proves
    // the window stayed open.
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_EQ(janela.findChild<QLabel*>(QStringLiteral("lblPagina"))->text(), QStringLiteral("O relatório não tem páginas"));
    QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("btnImprimir")), Qt::LeftButton);
    EXPECT_EQ(caixas.erros, QStringList({"O relatório não tem páginas: nada foi impresso."}));
    EXPECT_EQ(janela.findChild<QLabel*>(QStringLiteral("lblSituacao"))->text(), QStringLiteral("Nada foi impresso."));
    EXPECT_TRUE(janela.isVisible());
    QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("btnEmail")), Qt::LeftButton);
    ASSERT_EQ(caixas.erros.size(), 2);
    EXPECT_EQ(caixas.erros[1], QStringLiteral("O relatório não tem páginas: nada foi exportado para o e-mail."));
    EXPECT_EQ(email.entryList(QDir::Files), antes);
    EXPECT_TRUE(janela.isVisible());
    // The zoom still works after both refusals, so the window is left usable.
    QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("btnZoomMais")), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(janela.navegacao().zoom(), 1.25);
}

TEST_F(Previa, QtdePorImpressaoComecaNoParametroEVoltaAUm)
{
    // This parameter seeds the batch-size field; a zero or negative entry is corrected to 1 when
    // editing ends, and a parameter of 0 also gives 1.
    modulo.FQtdeMaxEtiqModoDireto = 4;
    TfrmPreviewFastReport janela(modulo, tresPaginas());
    QSpinBox& qtde = *janela.findChild<QSpinBox*>(QStringLiteral("edtQtdePaginas"));
    EXPECT_EQ(qtde.value(), 4);
    for (int valor : {0, -3}) {
        qtde.setValue(valor);
        // setValue alone does not trigger the correction, so the end of editing is signalled as
        // leaving the field would.
        emit qtde.editingFinished();
        EXPECT_EQ(qtde.value(), 1);
        EXPECT_EQ(janela.navegacao().qtdePorImpressao(), 1);
    }
    modulo.FQtdeMaxEtiqModoDireto = 0;
    TfrmPreviewFastReport semParametro(modulo, tresPaginas());
    EXPECT_EQ(semParametro.navegacao().qtdePorImpressao(), 1);
}

// Saves as a new report with the description given.
class SalvarComoNovo : public InteracaoRelatorios {
public:
    // Chooses no report, accepts the print dialog and lets every batch go on, so nothing blocks
    // the test.
    int escolherRelatorio(const QVector<LinhaRelatorio>&) override { return 0; }
    void visualizar(TdmFastReport&, const RelatorioPreparado&) override {}
    bool dialogoImpressao(QString&) override { return true; }
    bool progressoLotes(int, int) override { return true; }
    OpcaoSalvar opcaoSalvar() override { return OpcaoSalvar::CriarNovo; }
    // Offers "Editado" through the given check and returns an empty string if the check refuses
    // it.
    QString pedirDescricao(const QString&, const std::function<bool(const QString&)>& aceitar) override
    {
        return aceitar(QStringLiteral("Editado")) ? QStringLiteral("Editado") : QString();
    }
    void projetar(TdmFastReport&) override {}
};

class Projeto : public ComAplicacaoWidgets, public ConferenciaFixture {
protected:
    void SetUp() override
    {
        ConferenciaFixture::SetUp();
        // One client, Ana from Natal, which the template's data band prints as "Cliente:
        // [frxDBDataset1.NOME]".
        criarClientes(clientes, {{"Ana", "Natal"}});
        ModeloRelatorio m;
        m.nome = QStringLiteral("Clientes");
        PaginaModelo p;
        p.nome = QStringLiteral("Page1");
        p.bandas.push_back(banda(TipoBanda::Dados, "MasterData1", {texto("Linha", "Cliente: [frxDBDataset1.NOME]")}, "frxDBDataset1"));
        m.paginas.push_back(p);
        Query q(sistema->Conexao);
        // Report 7 is inserted as the standard report of form frmClientes, with the template
        // stored as its JSON text.
        q.setSql(QStringLiteral("insert into REPORTS (CODIGO_RP, DESCRICAO_RP, ARQUIVO_RP, FORMULARIO_RP, PADRAO_RP) "
                                "values (7, 'Clientes', :ARQ, 'frmClientes', 1)"));
        q.setParam(QStringLiteral("ARQ"), gravarModelo(m));
        q.execSql();
        // With the generator at 20, the next new report gets code 21, which the tests check after
        // saving.
        executar(QStringLiteral("set generator COD_REPORTS to 20"));
        modulo = std::make_unique<TdmFastReport>(nullptr, sistema.get());
        modulo->DefinirDataSetPrincipal(&clientes);
        modulo->DefinirInteracao(&salvar);
        modulo->Formulario = QStringLiteral("frmClientes");
        // Opens report 7 for design with the saving interaction in place; each test builds its own
        // designer window on this module.
        modulo->ProjetarRelatorio(7);
    }

    RecordSet clientes;
    SalvarComoNovo salvar;
    std::unique_ptr<TdmFastReport> modulo;
};

// The designer opens with its page preview whole beside the text, not squeezed to a strip by the editor's long lines;
// a preview page without a page to show takes no room.
TEST_F(Projeto, PreviaDoProjetoInteiraAoLadoDoTexto)
{
    TfrmProjetarRelatorio janela(*modulo);
    // A normal state and a fixed size, so that widths are compared against a known window.
    janela.setWindowState(Qt::WindowNoState);
    janela.resize(1200, 800);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    auto* rolagem = janela.findChild<QScrollArea*>();
    ASSERT_TRUE(rolagem);
    const QList<PaginaPreview*> paginas = rolagem->findChildren<PaginaPreview*>();
    // There are two page widgets but only one prepared page; the spare one must stay hidden and
    // take no room.
    ASSERT_EQ(paginas.size(), 2);
    ASSERT_EQ(janela.projeto().previa().paginas.size(), 1);
    // A width over 300 pixels shows the page was not squeezed to a strip by the editor.
    EXPECT_GT(paginas[0]->width(), 300);
    EXPECT_GE(rolagem->viewport()->width(), paginas[0]->width());
    EXPECT_FALSE(paginas[1]->isVisible());
}

TEST_F(Projeto, EditarTextoVerNaPreviaSalvarComoNovoEImprimirPeloCodigo)
{
    TfrmProjetarRelatorio janela(*modulo);
    EXPECT_EQ(textos(janela.projeto().previa()), QStringList{QStringLiteral("Cliente: Ana")});
    QPlainTextEdit& editor = *janela.editor();
    editor.setPlainText(editor.toPlainText().replace(QStringLiteral("Cliente: "), QStringLiteral("Nome do cliente: ")));
    // aplicar reads the editor text again and rebuilds the preview from it.
    janela.aplicar();
    EXPECT_EQ(textos(janela.projeto().previa()), QStringList{QStringLiteral("Nome do cliente: Ana")});

    // Saving with CriarNovo creates a new record, whose code 21 comes from the generator set in
    // SetUp.
    janela.findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
    EXPECT_EQ(modulo->CodRelatorio, 21);
    // A second module loads code 21 from the database, proving the edit reached REPORTS and not
    // just memory.
    TdmFastReport outro(nullptr, sistema.get());
    outro.DefinirDataSetPrincipal(&clientes);
    ModeloRelatorio salvo;
    ASSERT_TRUE(outro.CarregarRelatorio(salvo, 21, {}));
    outro.CarregarModelo(salvo);
    EXPECT_EQ(textos(outro.PrepararPaginas()), QStringList{QStringLiteral("Nome do cliente: Ana")});
    // The standard report is as it was.
    ASSERT_TRUE(outro.CarregarRelatorio(salvo, 7, {}));
    outro.CarregarModelo(salvo);
    EXPECT_EQ(textos(outro.PrepararPaginas()), QStringList{QStringLiteral("Cliente: Ana")});
}

TEST_F(Projeto, ErrosComLinhaEColunaOuBandaENadaSalvo)
{
    TfrmProjetarRelatorio janela(*modulo);
    QPlainTextEdit& editor = *janela.editor();
    const QString bom = editor.toPlainText();
    const QStringList linhas = bom.split(u'\n');
    // A 1-based line number: if the key is missing, indexOf gives -1, the sum is 0, and the
    // assertion below stops the test.
    const int linhaNome = int(linhas.indexOf(QRegularExpression(QStringLiteral(".*\"nome\": \"Clientes\".*")))) + 1;
    ASSERT_GT(linhaNome, 0);
    // A missing comma after the name: found at the start of the next line's key.
    editor.setPlainText(QString(bom).replace(QStringLiteral("\"nome\": \"Clientes\","), QStringLiteral("\"nome\": \"Clientes\"")));
    janela.aplicar();
    ASSERT_TRUE(janela.projeto().erro().has_value());
    EXPECT_EQ(janela.projeto().erro()->linha, linhaNome + 1);
    EXPECT_GT(janela.projeto().erro()->coluna, 1);
    const QString erro = janela.findChild<QLabel*>(QStringLiteral("lblErro"))->text();
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha %1, coluna").arg(linhaNome + 1))) << erro.toStdString();
    // The parser's own words in Portuguese too (Qt's translations), not "unterminated object".
    EXPECT_TRUE(erro.endsWith(QStringLiteral(": objeto não terminado"))) << erro.toStdString();
    // The preview keeps the last good layout.
    EXPECT_EQ(textos(janela.projeto().previa()), QStringList{QStringLiteral("Cliente: Ana")});

    // Valid JSON, but the band names a dataset the module does not have: the layout's message says so.
    editor.setPlainText(QString(bom).replace(QStringLiteral("[frxDBDataset1.NOME]"), QStringLiteral("[frxNada.NOME]")));
    // The JSON parses here, but the layout refers to a dataset the module lacks, and its error
    // message cites a line.
    janela.aplicar();
    ASSERT_TRUE(janela.projeto().erro().has_value());
    EXPECT_TRUE(janela.projeto().erro()->mensagem.contains(QStringLiteral("Linha"))) << janela.projeto().erro()->mensagem.toStdString();
    // Saving while the template has an error gives a single warning, and REPORTS still holds only
    // report 7.
    janela.findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
    EXPECT_EQ(caixas.alertas.size(), 1);
    EXPECT_EQ(consultar(QStringLiteral("select count(*) from REPORTS")).toInt(), 1);
}

// The database gone while the template is edited: "Salvar" tells why in the error box and the window keeps the edit,
// and "Fechar" asks before dropping it; with the database back, the same window saves it and closes at once.
TEST_F(Projeto, SalvarSemBancoDizPorQueEGuardaAEdicao)
{
    TfrmProjetarRelatorio janela(*modulo);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QPlainTextEdit& editor = *janela.editor();
    editor.setPlainText(editor.toPlainText().replace(QStringLiteral("Cliente: "), QStringLiteral("Nome do cliente: ")));
    const QString editado = editor.toPlainText();
    // The connection is closed and pointed at a missing database, so the save fails when it tries
    // to reconnect.
    sistema->Conexao->close();
    sistema->Conexao->settings().params = QStringList{QStringLiteral("Database=/nao/existe/banco.fdb")};
    QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("btnSalvar")), Qt::LeftButton);
    // A single error box, naming the missing database path.
    ASSERT_EQ(caixas.erros.size(), 1);
    EXPECT_TRUE(caixas.erros[0].contains(QStringLiteral("/nao/existe/banco.fdb"))) << caixas.erros[0].toStdString();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(editor.toPlainText(), editado);

    // "Fechar" asks before the edit is lost; refused, the window stays with it.
    auto* fechar = janela.findChild<QPushButton*>(QStringLiteral("btnFechar"));
    // false answers "no" to the discard question.
    caixas.resposta = false;
    QTest::mouseClick(fechar, Qt::LeftButton);
    EXPECT_EQ(caixas.confirmacoes,
              QStringList{QStringLiteral("O modelo foi alterado e não foi salvo. Fechar e descartar as alterações?")});
    EXPECT_TRUE(janela.isVisible());

    // Restoring the real path lets the same window save; the error count stays at 1, so no new
    // error appears.
    sistema->Conexao->settings().params = QStringList{QStringLiteral("Database=") + banco->path()};
    QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("btnSalvar")), Qt::LeftButton);
    EXPECT_EQ(caixas.erros.size(), 1);
    EXPECT_EQ(modulo->CodRelatorio, 21);
    // Saved: it closes without asking.
    QTest::mouseClick(fechar, Qt::LeftButton);
    // Still one confirmation: the successful save cleared the changed state, so closing does not
    // ask again.
    EXPECT_EQ(caixas.confirmacoes.size(), 1);
    EXPECT_FALSE(janela.isVisible());
}

// The DANFE as a support engineer changes it: a label edited in the text, the preview showing it on the invoice's
// data, saved as a new report (the standard one is never overwritten) and printed by its new code through CUPS.
TEST_F(Projeto, DanfeEditadoSalvoComoNovoEImpressoPeloNovoCodigo)
{
    // The NF-e samples folder comes from VARNEK_SAMPLES_DIR, as the failure message says.
    QFile xml(amostraNFe(QStringLiteral("nfe-41-itens.xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << "set VARNEK_SAMPLES_DIR to the NF-e samples folder";
    const QByteArray conteudo = xml.readAll();
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);
    const XmlDanfe xmlDanfe = lerXmlDanfe(conteudo);
    // Builds the DANFE rows into cdsDados from the XML; only a Montado result gives data worth
    // printing.
    ASSERT_EQ(montador.montarDoConteudo(conteudo, xmlDanfe.pedido, {}, {}).situacao, SituacaoDanfe::Montado);
    // Installs the standard DANFE template and returns its report code.
    const int padrao = instalarModeloDanfe(*sistema->Conexao);
    TdmFastReport danfe(nullptr, sistema.get());
    danfe.DefinirInteracao(&salvar);
    // Gives the module the built rows and the XML's cancellation flag before the designer opens
    // the template.
    entregarDocumentoDanfe(danfe, cdsDados, xmlDanfe.cancelada);
    danfe.ProjetarRelatorio(padrao);

    TfrmProjetarRelatorio janela(danfe);
    // The template must open without errors; if one appears, its text is printed.
    ASSERT_FALSE(janela.projeto().erro().has_value()) << janela.projeto().erro()->texto().toStdString();
    EXPECT_TRUE(textos(janela.projeto().previa()).contains(QStringLiteral("DATA DE RECEBIMENTO")));
    QPlainTextEdit& editor = *janela.editor();
    editor.setPlainText(editor.toPlainText().replace(QStringLiteral("DATA DE RECEBIMENTO"), QStringLiteral("RECEBIDO EM")));
    janela.aplicar();
    const QStringList previa = textos(janela.projeto().previa());
    EXPECT_TRUE(previa.contains(QStringLiteral("RECEBIDO EM")));
    EXPECT_FALSE(previa.contains(QStringLiteral("DATA DE RECEBIMENTO")));
    janela.findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
    // The code given by the save must differ from the standard one, which shows the standard
    // record was not overwritten.
    const int novo = danfe.CodRelatorio;
    ASSERT_NE(novo, padrao);
    ASSERT_GT(novo, 0);

    // A private CUPS scheduler whose default queue is a cups-pdf printer, so the print has a place
    // to go.
    CupsTeste cups;
    cups.adicionarFila(QStringLiteral("PDF"), QStringLiteral("cups-pdf:/"),
                       {QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")});
    cups.executar(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("PDF")});
    TdmFastReport impressao(nullptr, sistema.get());
    entregarDocumentoDanfe(impressao, cdsDados, xmlDanfe.cancelada);
    // A fresh module prints by the new code, and its prepared pages carry the edited label.
    impressao.ImprimirRelatorio(novo);
    EXPECT_TRUE(textos(impressao.PrepararPaginas()).contains(QStringLiteral("RECEBIDO EM")));
    const auto trabalhos = cups.aguardarTrabalhosTerminados(QStringLiteral("PDF"), 1);
    ASSERT_EQ(trabalhos.size(), 1);
    EXPECT_TRUE(trabalhos[0].concluido()) << cups.registro().toStdString();
    // The standard DANFE still has its label.
    ModeloRelatorio original;
    // The standard template, loaded again by its code, still has "DATA DE RECEBIMENTO".
    ASSERT_TRUE(impressao.CarregarRelatorio(original, padrao, {}));
    impressao.CarregarModelo(original);
    EXPECT_TRUE(textos(impressao.PrepararPaginas()).contains(QStringLiteral("DATA DE RECEBIMENTO")));
}

} // namespace
