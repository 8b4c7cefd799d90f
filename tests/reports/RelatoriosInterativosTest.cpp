// The report module's interactive facilities on a real database: the print loop's warnings, the screen's list and
// the chosen report's sort order, and saving a designed template over a user's report, over a standard one, with a
// duplicate or empty description, with its sort rows. The windows are a scripted stand-in here (the real ones have
// their own offscreen tests).
#include "reports/AplicacaoGrafica.h"
#include "reports/ImpressaoQt.h"
#include "reports/ModelosTeste.h"

#include "check/ConferenciaFixture.h"
#include "framework/MenuTela.h"
#include "reports/EntregaDanfe.h"
#include "reports/FormatoModelo.h"
#include "reports/InstalacaoDanfe.h"
#include "reports/InteracaoRelatorios.h"
#include "reports/TdmFastReport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Answers the windows from a script and notes what they were shown.
class InteracaoRoteiro : public InteracaoRelatorios {
public:
    // Keeps every list the module shows and answers with the next scripted code. Once the script
    // is used up it answers 0, which in these tests leaves the print loop. So the codes {12, 13,
    // 0} give three lists and two previews.
    int escolherRelatorio(const QVector<LinhaRelatorio>& lista) override
    {
        listas << lista;
        return escolhas.isEmpty() ? 0 : escolhas.takeFirst();
    }
    // Keeps the printed texts of each preview in order, so a test can read which rows came first
    // under the chosen report's sort.
    void visualizar(TdmFastReport&, const RelatorioPreparado& relatorio) override { previas << textos(relatorio); }
    // The print dialog and the batch progress always answer go on, so no scripted run stops
    // halfway through.
    bool dialogoImpressao(QString&) override { return true; }
    bool progressoLotes(int, int) override { return true; }
    // Gives the scripted save choice, which is Salvar unless a test sets another.
    OpcaoSalvar opcaoSalvar() override { return opcao; }
    // Notes the description the module offers, then tries the scripted answers in turn. An empty
    // answer is returned at once, as a closed dialog would be. A non-empty one is returned only
    // when the module's check accepts it; a refused one is dropped and the next is tried. With
    // {"Outro", "Cópia"} and "Outro" already taken, "Cópia" comes back. With no answers left the
    // result is empty.
    QString pedirDescricao(const QString& atual, const std::function<bool(const QString&)>& aceitar) override
    {
        oferecidas << atual;
        while (!descricoes.isEmpty()) {
            const QString d = descricoes.takeFirst();
            if (d.isEmpty() || aceitar(d))
                return d;
        }
        return {};
    }
    // Plays the designer. It renames the template to "Editado", so the row the save lands in can
    // be told from an untouched one named "Clientes". It then prepares the pages, saves, and keeps
    // the code SalvarRelatorio returns.
    void projetar(TdmFastReport& modulo) override
    {
        ModeloRelatorio m = modulo.relatorio();
        m.nome = QStringLiteral("Editado");
        modulo.DefinirModeloProjeto(m);
        modulo.PrepararPaginas();
        salvo = modulo.SalvarRelatorio();
    }

    // Codes for escolherRelatorio to hand out, first one first.
    QList<int> escolhas;
    QList<QVector<LinhaRelatorio>> listas;
    QList<QStringList> previas;
    OpcaoSalvar opcao = OpcaoSalvar::Salvar;
    // descricoes is used up by pedirDescricao. oferecidas gets one entry per prompt, so an empty
    // list shows that no description was asked for.
    QStringList descricoes, oferecidas;
    // Stays -1 until projetar runs. After that it holds the save's result: the overwritten code,
    // the new code, or 0 when nothing was written.
    int salvo = -1;
};

// Builds the template "Clientes", with one data band printing NOME for each row of frxDBDataset1.
// A non-empty mode adds the "dpOrdenacao" dialog page with the two sort lists. "TD" also gets the
// dataset combo; any other mode gets only the lists.
ModeloRelatorio modelo(const QString& modoOrdenacao = {})
{
    ModeloRelatorio m;
    m.nome = QStringLiteral("Clientes");
    PaginaModelo p;
    p.nome = QStringLiteral("Page1");
    p.bandas.push_back(banda(TipoBanda::Dados, "MasterData1", {texto("Linha", "[frxDBDataset1.NOME]")}, "frxDBDataset1"));
    m.paginas.push_back(p);
    if (!modoOrdenacao.isEmpty()) {
        PaginaModelo d;
        d.nome = QStringLiteral("dpOrdenacao");
        d.dialogo = true;
        d.controles = {{"lista", "listDisp"}, {"lista", "listSelec"}};
        if (modoOrdenacao == u"TD")
            d.controles.push_back({"combo", "cbListaDB"});
        m.paginas.push_back(d);
    }
    return m;
}

// Runs each test on the fixture's database, with a module bound to the client dataset and to the
// scripted windows.
class RelatoriosInterativos : public ComAplicacaoGrafica, public ConferenciaFixture {
protected:
    void SetUp() override
    {
        ConferenciaFixture::SetUp();
        // Three clients in an order that is neither by name nor by city, so each sort can be seen.
        // By city (Belém, Natal, Recife) they come out Caio, Ana, Bia. By name descending they
        // come out Caio, Bia, Ana. Unsorted, Bia comes first.
        criarClientes(clientes, {{"Bia", "Recife"}, {"Ana", "Natal"}, {"Caio", "Belém"}});
        m = std::make_unique<TdmFastReport>(nullptr, sistema.get());
        m->DefinirDataSetPrincipal(&clientes);
        m->DefinirInteracao(&janelas);
        // The screen key that every row written by gravar carries, so those rows belong to this
        // module's list.
        m->Formulario = QStringLiteral("frmClientes");
    }

    // Writes a REPORTS row by hand for the frmClientes screen. It stores the code, the
    // description, the standard flag (1 standard, 0 the user's), ORDEM_RP and the serialized
    // template. The default template has an "OP" sort page. All values are bound, so accents and
    // quotes go in unchanged.
    void gravar(int codigo, const QString& descricao, int padrao, const QString& ordem = {}, const ModeloRelatorio& mod = modelo("OP"))
    {
        Query q(sistema->Conexao);
        q.setSql(QStringLiteral("insert into REPORTS (CODIGO_RP, DESCRICAO_RP, ARQUIVO_RP, FORMULARIO_RP, PADRAO_RP, ORDEM_RP) "
                                "values (:COD, :DESCRICAO, :ARQ, 'frmClientes', :PADRAO, :ORDEM)"));
        q.setParam(QStringLiteral("COD"), codigo);
        q.setParam(QStringLiteral("DESCRICAO"), descricao);
        q.setParam(QStringLiteral("ARQ"), gravarModelo(mod));
        q.setParam(QStringLiteral("PADRAO"), padrao);
        q.setParam(QStringLiteral("ORDEM"), ordem);
        q.execSql();
    }

    // Reads a row's stored template back and gives its name. The name is "Editado" once projetar's
    // save has reached that row, and "Clientes" while the row is untouched.
    QString nomeDoModelo(int codigo)
    {
        return lerModelo(consultar(QStringLiteral("select ARQUIVO_RP from REPORTS where CODIGO_RP = %1").arg(codigo)).toByteArray()).nome;
    }

    // Counts every REPORTS row, to show that a save added none.
    int relatorios() { return consultar(QStringLiteral("select count(*) from REPORTS")).toInt(); }

    RecordSet clientes;
    InteracaoRoteiro janelas;
    std::unique_ptr<TdmFastReport> m;
};

TEST_F(RelatoriosInterativos, LacoAvisaSemFormularioOuSemRelatorio)
{
    // An empty screen key and a key with no rows each end with one warning, in that order.
    m->Formulario.clear();
    m->Imprimir();
    m->Formulario = QStringLiteral("frmVazio");
    m->Imprimir();
    // The operator reads neither the module's nor the screen key's name.
    EXPECT_EQ(caixas.alertas, (QStringList{QStringLiteral("Esta tela não tem relatórios."),
                                           QStringLiteral("Não existe nenhum relatório cadastrado para esta tela.")}));
    // Neither case reached the report chooser.
    EXPECT_TRUE(janelas.listas.isEmpty());
}

// The check screen's manager opens on the key its invoice document is printed with: the template installed for it
// is in the list, the operator sees no "no report" warning.
TEST_F(RelatoriosInterativos, GerenciadorDaConferenciaListaODanfeInstalado)
{
    // The installer returns the code of the row it wrote. The list shown for the check screen's
    // key must hold that code.
    const int codigo = instalarModeloDanfe(*sistema->Conexao);
    m->Formulario = kFormularioConferencia;
    m->Imprimir();
    EXPECT_TRUE(caixas.alertas.isEmpty()) << caixas.alertas.join('\n').toStdString();
    ASSERT_EQ(janelas.listas.size(), 1);
    QList<int> codigos;
    for (const LinhaRelatorio& linha : janelas.listas[0])
        codigos << linha.codigo;
    EXPECT_TRUE(codigos.contains(codigo)) << codigo;
}

TEST_F(RelatoriosInterativos, ListaPorDescricaoOrdemDaLinhaEscolhidaEVoltaALista)
{
    // The rows are out of description order: 11 is standard with no order, 12 sorts by CIDADE, and
    // 13 sorts by NOME descending (" @DESC").
    gravar(11, QStringLiteral("Zeta"), 1);
    gravar(12, QStringLiteral("Alfa"), 0, QStringLiteral("CIDADE"));
    gravar(13, QStringLiteral("Meio"), 0, QStringLiteral("NOME @DESC"));
    // Pick 12, then 13, then leave the list.
    janelas.escolhas = {12, 13, 0};
    m->Imprimir();

    // The list comes back after each preview, so it is shown once before each of the two choices
    // and once before the 0.
    ASSERT_EQ(janelas.listas.size(), 3);
    QStringList vistas;
    for (const LinhaRelatorio& l : janelas.listas[0])
        vistas << QStringLiteral("%1 %2 %3").arg(l.codigo).arg(l.descricao, textoPadrao(l.padrao));
    // The lines are sorted by description, and each flag is shown through textoPadrao as "0 - Não"
    // or "1 - Sim".
    EXPECT_EQ(vistas, (QStringList{"12 Alfa 0 - Não", "13 Meio 0 - Não", "11 Zeta 1 - Sim"}));
    ASSERT_EQ(janelas.previas.size(), 2);
    EXPECT_EQ(janelas.previas[0], (QStringList{"Caio", "Ana", "Bia"}));   // by city
    EXPECT_EQ(janelas.previas[1], (QStringList{"Caio", "Bia", "Ana"}));   // by name, descending
    // The dataset has its own order back.
    EXPECT_EQ(clientes.indexFieldNames(), QString());
    clientes.first();
    EXPECT_EQ(clientes.asString("NOME"), QStringLiteral("Bia"));
}

TEST_F(RelatoriosInterativos, SalvarSobreRelatorioDoUsuarioSobrescreve)
{
    // This is a user's row (flag 0). Saving writes over it, asks for no description and adds no
    // row.
    gravar(21, QStringLiteral("Meu"), 0);
    const int antes = relatorios();
    m->ProjetarRelatorio(21);
    EXPECT_EQ(janelas.salvo, 21);
    EXPECT_TRUE(janelas.oferecidas.isEmpty());
    EXPECT_EQ(relatorios(), antes);
    EXPECT_EQ(nomeDoModelo(21), QStringLiteral("Editado"));
}

TEST_F(RelatoriosInterativos, SalvarSobrePadraoCriaOutroERecusaDescricaoRepetida)
{
    // Saving over a standard row writes a new one. With the generator at 100 the new row gets 101.
    // The scripted "Outro" is refused with one warning, because row 32 already has that
    // description, so "Cópia" is taken.
    gravar(31, QStringLiteral("Padrão"), 1, QStringLiteral("CIDADE"));
    gravar(32, QStringLiteral("Outro"), 0);
    sistema->Usuario = QStringLiteral("MARIA");
    executar(QStringLiteral("set generator COD_REPORTS to 100"));
    janelas.descricoes = {QStringLiteral("Outro"), QStringLiteral("Cópia")};
    // Lower bound for DTALTER_RP: one second before the save starts.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    m->ProjetarRelatorio(31);

    // The standard row's own description is offered as the starting text.
    EXPECT_EQ(janelas.oferecidas, QStringList{QStringLiteral("Padrão")});
    EXPECT_EQ(caixas.alertas, QStringList{QStringLiteral("A descrição informada já existe. Informe uma descrição diferente.")});
    const int novo = janelas.salvo;
    ASSERT_EQ(novo, 101);   // from the generator
    Query q(sistema->Conexao);
    q.setSql(QStringLiteral("select * from REPORTS where CODIGO_RP = :COD"));
    q.setParam(QStringLiteral("COD"), novo);
    q.open();
    EXPECT_EQ(q.value("DESCRICAO_RP").toString(), QStringLiteral("Cópia"));
    // The new row belongs to the user (flag 0). It is for the same screen and system, under the
    // user set above, and carries the standard row's ORDEM_RP copied over.
    EXPECT_EQ(q.value("PADRAO_RP").toInt(), 0);
    EXPECT_EQ(q.value("SISTEMA_RP").toInt(), 5);
    EXPECT_EQ(q.value("FORMULARIO_RP").toString(), QStringLiteral("frmClientes"));
    EXPECT_EQ(q.value("USUARIO_RP").toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(q.value("ORDEM_RP").toString(), QStringLiteral("CIDADE"));
    EXPECT_GE(q.value("DTALTER_RP").toDateTime(), antes);
    EXPECT_EQ(nomeDoModelo(novo), QStringLiteral("Editado"));
    EXPECT_EQ(nomeDoModelo(31), QStringLiteral("Clientes"));   // the standard report is untouched
}

TEST_F(RelatoriosInterativos, DescricaoVaziaOuCancelarNaoGravamNada)
{
    // With CriarNovo, an empty description writes nothing and the save gives 0. Cancelar gives 0
    // too. The row count and the standard row's template stay as they were.
    gravar(41, QStringLiteral("Padrão"), 1);
    const int antes = relatorios();
    janelas.opcao = OpcaoSalvar::CriarNovo;
    janelas.descricoes = {QString()};
    m->ProjetarRelatorio(41);
    EXPECT_EQ(janelas.salvo, 0);
    janelas.opcao = OpcaoSalvar::Cancelar;
    m->ProjetarRelatorio(41);
    EXPECT_EQ(janelas.salvo, 0);
    EXPECT_EQ(relatorios(), antes);
    EXPECT_EQ(nomeDoModelo(41), QStringLiteral("Clientes"));
}

// The sort rows go to the new code as they are, quotes and all (they are bound, not pasted into the statement).
TEST_F(RelatoriosInterativos, LinhasDeOrdenacaoCopiadasParaONovoCodigo)
{
    // A "TD" template, whose sort rows are kept in REPORTS_ORDENACAO, one row per dataset.
    gravar(51, QStringLiteral("Padrão"), 1, {}, modelo("TD"));
    executar(QStringLiteral("insert into REPORTS_ORDENACAO (ID_RO, COD_REPORTS_RO, FRX_USER_NAME_RO, ORDENACAO_RO) "
                            "values (0, 51, 'frxDBDataset1', 'CIDADE @DESC')"));
    // In the SQL literal each doubled quote is a single quote, so the stored name is frx'Aspas and
    // the stored spec is NOME'X.
    executar(QStringLiteral("insert into REPORTS_ORDENACAO (ID_RO, COD_REPORTS_RO, FRX_USER_NAME_RO, ORDENACAO_RO) "
                            "values (0, 51, 'frx''Aspas', 'NOME''X')"));
    janelas.opcao = OpcaoSalvar::CriarNovo;
    janelas.descricoes = {QStringLiteral("Nova")};
    m->ProjetarRelatorio(51);
    const int novo = janelas.salvo;
    ASSERT_GT(novo, 0);
    Query q(sistema->Conexao);
    q.setSql(QStringLiteral("select FRX_USER_NAME_RO, ORDENACAO_RO from REPORTS_ORDENACAO where COD_REPORTS_RO = :COD "
                            "order by FRX_USER_NAME_RO"));
    q.setParam(QStringLiteral("COD"), novo);
    q.open();
    QStringList linhas;
    for (q.first(); !q.eof(); q.next())
        linhas << q.value(0).toString() + u'=' + q.value(1).toString();
    EXPECT_EQ(linhas, (QStringList{"frx'Aspas=NOME'X", "frxDBDataset1=CIDADE @DESC"}));
    // After the save, the module's own map of sort rows holds the same two dataset names.
    EXPECT_EQ(m->ordenacoes().keys(), (QStringList{"frx'Aspas", "frxDBDataset1"}));
}

// The e-mail export: both files in the installation's "Email" folder (made when missing), handed on with the
// setting that picks the program's e-mail window. Each export has files of its own, so one export never replaces
// the file the mail program of another is about to read; those older than a day go, a file of the user stays.
TEST_F(RelatoriosInterativos, EmailGravaPdfEHtmlPropriosNaPastaEmailEEntregaOsDois)
{
    // Puts two files, each two days old, in the Email folder: one named like an export and one
    // that is not.
    QDir(inst.pasta()).mkpath(QStringLiteral("Email"));
    const QString antigo = inst.pasta() + QStringLiteral("/Email/export-Velho-20200101-000000-abcdef.pdf");
    const QString doUsuario = inst.pasta() + QStringLiteral("/Email/minha-nota.pdf");
    // Each file is created empty and then opened again for reading and writing, because
    // QFileDevice::setFileTime works only on an open file.
    for (const QString& caminho : {antigo, doUsuario}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    }
    QList<ExportacaoEmail> entregues;
    // One export with EMAIL_PADRAO set to "S" and one with "N". Each gets its own module, built
    // after the setting is written.
    for (const char* padrao : {"S", "N"}) {
        SCOPED_TRACE(padrao);
        parametro("CONFIG_RELATORIOS", "EMAIL_PADRAO", QString::fromLatin1(padrao));
        TdmFastReport modulo(nullptr, sistema.get());
        modulo.DefinirDataSetPrincipal(&clientes);
        modulo.CarregarModelo(modelo());
        // The hand-off is caught instead of opening a mail window, so both exports can be checked
        // afterwards.
        modulo.DefinirEnvioEmail([&](const ExportacaoEmail& e) { entregues << e; });
        modulo.EnviarPorEmail(modulo.PrepararPaginas());
        const ExportacaoEmail& e = entregues.last();
        EXPECT_EQ(QFileInfo(e.pdf).path(), inst.pasta() + QStringLiteral("/Email"));
        EXPECT_TRUE(QFileInfo(e.pdf).fileName().startsWith(QStringLiteral("export-"))) << e.pdf.toStdString();
        // The HTML file and the PDF file share one name. Dropping ".html" (5 characters) from one
        // and ".pdf" (4) from the other leaves the same text.
        EXPECT_EQ(e.html.chopped(5), e.pdf.chopped(4));
        EXPECT_EQ(e.emailPadrao, padrao == std::string("S"));
        QFile pdf(e.pdf), html(e.html);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // A PDF file starts with "%PDF-". The HTML must hold a client's name as the text of a
        // cell.
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        ASSERT_TRUE(html.open(QIODevice::ReadOnly));
        EXPECT_TRUE(html.readAll().contains(">Caio<"));
    }
    ASSERT_EQ(entregues.size(), 2);
    // Two exports give two different files, and the first one still exists after the second.
    EXPECT_NE(entregues[0].pdf, entregues[1].pdf);
    EXPECT_TRUE(QFile::exists(entregues[0].pdf) && QFile::exists(entregues[0].html));
    // The two-day-old export is deleted. The user's file, which is just as old, is kept.
    EXPECT_FALSE(QFile::exists(antigo));
    EXPECT_TRUE(QFile::exists(doUsuario));
}

// Re-sorting from the designer's preview: only for the support account, or with the setting for a user of the
// group; the new order shows at once and is saved with the template.
TEST_F(RelatoriosInterativos, ReordenarSoComPermissaoEGravaComOModelo)
{
    gravar(61, QStringLiteral("Meu"), 0, QStringLiteral("NOME"));
    // The group "07", named FAST_REPORT, used by the cases below.
    executar(QStringLiteral("insert into GRUPOS values ('07', 'FAST_REPORT')"));
    // The access module answers for the groups: its database named in the configuration.
    inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=%1\nACESSO=%1\n").arg(banco->path()));
    // The module holds the old system's pointer, so it goes first. A new system is then built so
    // that it reads the rewritten configuration.
    m.reset();
    sistema = std::make_unique<TSistema>();
    sistema->CriarConexoes();
    sistema->ConfigurarConexoes();
    sistema->CriarModulos();
    // The support account is allowed with no group and no setting. MARIA needs both group 07 and
    // AUTORIZ_ALTERACAO_USUARIO set to "S"; with either one missing, she is refused.
    struct Caso {
        const char* usuario;
        const char* grupos;
        const char* autoriz;
        bool pode;
    } casos[] = {{UsuarioSuporteFabricante, "", "", true},
                 {"MARIA", "01-07", "S", true},
                 {"MARIA", "01-07", "N", false},
                 {"MARIA", "01", "S", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario + std::string(" ") + c.grupos + " " + c.autoriz);
        sistema->Usuario = QString::fromLatin1(c.usuario);
        sistema->GruposUsuario = QString::fromLatin1(c.grupos);
        parametro("CONFIG_RELATORIOS", "AUTORIZ_ALTERACAO_USUARIO", QString::fromLatin1(c.autoriz));
        TdmFastReport modulo(nullptr, sistema.get());
        modulo.DefinirDataSetPrincipal(&clientes);
        modulo.Formulario = QStringLiteral("frmClientes");
        InteracaoRoteiro janelasCaso;
        bool pode = false;
        RelatorioPreparado reordenado;
        janelasCaso.opcao = OpcaoSalvar::Salvar;
        modulo.DefinirInteracao(&janelasCaso);
        // The designer stands in for the scripted one: preview, double click, confirm, save.
        struct Projetista : InteracaoRoteiro {
            bool* pode;
            RelatorioPreparado* reordenado;
            // Under ORDEM_RP "NOME", the controls open with NOME chosen and CIDADE left available.
            // Choosing CIDADE descending reorders the preview, and the save writes the new order
            // as "CIDADE @DESC".
            void projetar(TdmFastReport& m) override
            {
                m.PrepararPaginas();
                *pode = m.PodeReordenar();
                if (!*pode)
                    return;
                ControlesOrdenacao c = m.AbrirOrdenacao();
                EXPECT_EQ(c.listSelec, QStringList{QStringLiteral("NOME")});
                EXPECT_EQ(c.listDisp, QStringList{QStringLiteral("CIDADE")});
                c.listSelec = {QStringLiteral("CIDADE")};
                c.cbOrdenarDecrescente = true;
                *reordenado = m.Reordenar(c);
                m.SalvarRelatorio();
            }
        } projetista;
        projetista.pode = &pode;
        projetista.reordenado = &reordenado;
        modulo.DefinirInteracao(&projetista);
        modulo.ProjetarRelatorio(61);
        EXPECT_EQ(pode, c.pode);
        EXPECT_FALSE(modulo.PodeReordenar());   // outside the designer
        if (c.pode) {
            EXPECT_EQ(textos(reordenado), (QStringList{"Bia", "Ana", "Caio"}));   // Recife, Natal, Belém
            EXPECT_EQ(consultar(QStringLiteral("select ORDEM_RP from REPORTS where CODIGO_RP = 61")).toString(),
                      QStringLiteral("CIDADE @DESC"));
            // Puts ORDEM_RP back to NOME, so the next case opens the controls just as this one
            // did.
            executar(QStringLiteral("update REPORTS set ORDEM_RP = 'NOME' where CODIGO_RP = 61"));
        }
    }
}

} // namespace
