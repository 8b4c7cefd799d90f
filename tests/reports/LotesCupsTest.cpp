// Batch printing of label sheets through a private CUPS scheduler whose default queue is a cups-pdf printer: every
// batch is its own job and its own PDF file, one sheet per record.
#include "reports/AplicacaoGrafica.h"
#include "reports/FerramentasPdf.h"
#include "reports/ModelosTeste.h"

#include "platform/dataset/RecordSet.h"
#include "reports/ERelatorio.h"
#include "reports/InteracaoRelatorios.h"
#include "reports/TdmFastReport.h"
#include "support/Cups.h"

#include <QDateTime>
#include <QDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// One record per sheet: the band is taller than half the page.
ModeloRelatorio etiquetas()
{
    // The band reads frxDBDataset1, which in this test is filled from the dataset given to
    // DefinirDataSetPrincipal, so each CODIGO row lays out one band.
    ModeloRelatorio m;
    m.nome = QStringLiteral("Etiquetas");
    PaginaModelo p;
    p.nome = QStringLiteral("Page1");
    BandaModelo b = banda(TipoBanda::Dados, "MasterData1", {texto("Codigo", "[frxDBDataset1.CODIGO]")}, "frxDBDataset1");
    // 200 replaces the 6 that banda() sets, and two such bands do not fit on one page. Each record
    // therefore takes its own sheet, and a batch of 3 records makes a 3-page PDF.
    b.altura = 200;
    p.bandas.push_back(b);
    m.paginas.push_back(p);
    return m;
}

// Adds a queue named PDF on the cups-pdf backend with the cups-pdf driver, then makes it the
// scheduler's default with lpadmin -d. Jobs sent without a named printer land there, and the tests
// look for the files under the home folder's PDF directory.
void prepararFilaPdf(CupsTeste& cups)
{
    cups.adicionarFila(QStringLiteral("PDF"), QStringLiteral("cups-pdf:/"),
                       {QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")});
    cups.executar(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("PDF")});
}

// Makes a single integer field CODIGO holding 1 to quantos. Fields are declared before
// createDataSet, and rows are appended after it.
void preencher(RecordSet& registros, int quantos)
{
    registros.addField({"CODIGO", FieldType::Integer});
    registros.createDataSet();
    for (int i = 1; i <= quantos; ++i)
        registros.appendRecord({i});
}

// The operator's side of the printing: it notes every progress step and stops when `pararEm` batches are printed.
class OperadorDaImpressao : public InteracaoRelatorios {
public:
    int escolherRelatorio(const QVector<LinhaRelatorio>&) override { return 0; }
    void visualizar(TdmFastReport&, const RelatorioPreparado&) override {}
    bool dialogoImpressao(QString&) override { return true; }
    // Called with 0 before the first batch and again after each batch; returning false stops the
    // run. With pararEm 2 and 3 batches the calls are 0/3, 1/3 and 2/3, and the last one returns
    // false.
    bool progressoLotes(int feitos, int total) override
    {
        passos << QStringLiteral("%1/%2").arg(feitos).arg(total);
        return feitos != pararEm;
    }
    OpcaoSalvar opcaoSalvar() override { return OpcaoSalvar::Cancelar; }
    QString pedirDescricao(const QString&, const std::function<bool(const QString&)>&) override { return {}; }
    void projetar(TdmFastReport&) override {}

    // -1 never matches a batch count, so by default the operator lets every batch through.
    int pararEm = -1;
    QStringList passos;
};

// 7 records in batches of 3 give ceil(7/3) = 3 jobs: records 1-3, 4-6 and 7.
TEST(LotesCups, SeteRegistrosDeTresEmTresDaoTresTrabalhosDeTresTresEUmaFolha)
{
    garantirAplicacaoGrafica();
    CupsTeste cups;
    prepararFilaPdf(cups);

    RecordSet registros;
    preencher(registros, 7);
    // The cursor is moved off the first record so that the check after printing shows it comes
    // back to record 5.
    registros.setRecNo(5);
    TdmFastReport modulo(nullptr, nullptr);
    modulo.DefinirDataSetPrincipal(&registros);
    modulo.CarregarModelo(etiquetas());
    // A title of this run only, to find its files among cups-pdf's output.
    modulo.TituloRelatorio = QStringLiteral("Lote%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));

    // The return value is the number of batches printed.
    EXPECT_EQ(modulo.ImprimirEmLotes(3), 3);
    // The main dataset is the engine's again, where it was.
    EXPECT_EQ(modulo.DataSetPrincipal, &registros);
    EXPECT_EQ(registros.recNo(), 5);

    // The title check below reads the jobs by position, so they are expected in the order they
    // were sent.
    const auto trabalhos = cups.aguardarTrabalhosTerminados(QStringLiteral("PDF"), 3);
    ASSERT_EQ(trabalhos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // On failure, the job state and the scheduler's log are printed alongside.
        EXPECT_TRUE(trabalhos[i].concluido()) << trabalhos[i].estado << cups.registro().toStdString();
        EXPECT_EQ(trabalhos[i].titulo, QStringLiteral("Etiquetas - %1 (lote %2)").arg(modulo.TituloRelatorio).arg(i + 1));
    }
    QList<int> folhas;
    for (int lote = 1; lote <= 3; ++lote) {
        // The pattern needs both this run's unique title and lote_N, so each batch must match
        // exactly one file.
        const QStringList arquivos = QDir(QDir::homePath() + QStringLiteral("/PDF"))
                                         .entryList({QStringLiteral("*%1*lote_%2*.pdf").arg(modulo.TituloRelatorio).arg(lote)});
        ASSERT_EQ(arquivos.size(), 1) << "lote " << lote;
        const QString arquivo = QDir::homePath() + QStringLiteral("/PDF/") + arquivos[0];
        folhas << paginasDoPdf(arquivo);
        // The file is removed once its pages are counted, so later runs match only their own
        // files.
        QFile::remove(arquivo);
    }
    // 3 + 3 + 1 sheets: one per record, with the last batch holding only the seventh.
    EXPECT_EQ(folhas, (QList<int>{3, 3, 1}));
}

// Both runs go to the same scheduler, so the final wait expects the jobs of both runs on one
// queue.
TEST(LotesCups, ProgressoACadaLoteEOperadorPodeParar)
{
    garantirAplicacaoGrafica();
    CupsTeste cups;
    prepararFilaPdf(cups);
    RecordSet registros;
    preencher(registros, 7);

    OperadorDaImpressao todos;
    TdmFastReport inteiro(nullptr, nullptr);
    inteiro.DefinirInteracao(&todos);
    inteiro.DefinirDataSetPrincipal(&registros);
    inteiro.CarregarModelo(etiquetas());
    EXPECT_EQ(inteiro.ImprimirEmLotes(3), 3);
    // Four calls for three batches: one with 0 before printing, then one after each batch.
    EXPECT_EQ(todos.passos, (QStringList{"0/3", "1/3", "2/3", "3/3"}));

    OperadorDaImpressao parou;
    parou.pararEm = 2;
    TdmFastReport parcial(nullptr, nullptr);
    parcial.DefinirInteracao(&parou);
    parcial.DefinirDataSetPrincipal(&registros);
    parcial.CarregarModelo(etiquetas());
    // The operator stops after the second batch, so only 2 jobs are sent and 2 is returned.
    EXPECT_EQ(parcial.ImprimirEmLotes(3), 2);
    EXPECT_EQ(parou.passos, (QStringList{"0/3", "1/3", "2/3"}));
    // 3 jobs from the first run plus 2 from the stopped one.
    EXPECT_EQ(cups.aguardarTrabalhosTerminados(QStringLiteral("PDF"), 5).size(), 5);
}

// The preview's print of a report without rows to batch (the invoice document from "Gerenciador de Relatórios"):
// the pages shown, as one job; a report without pages is refused, and nothing reaches the queue.
TEST(LotesCups, PreviewSemRegistrosImprimeAsPaginasMostradas)
{
    garantirAplicacaoGrafica();
    CupsTeste cups;
    prepararFilaPdf(cups);
    ModeloRelatorio m;
    m.nome = QStringLiteral("Documento");
    PaginaModelo p;
    p.nome = QStringLiteral("Page1");
    // Only a title band and no dataset, so there are no rows to batch and PrepararPaginas lays out
    // one page.
    p.bandas.push_back(banda(TipoBanda::TituloRelatorio, "ReportTitle1", {texto("Titulo", "DOCUMENTO AUXILIAR")}));
    m.paginas.push_back(p);
    OperadorDaImpressao operador;
    TdmFastReport modulo(nullptr, nullptr);
    modulo.DefinirInteracao(&operador);
    modulo.CarregarModelo(m);
    modulo.TituloRelatorio = QStringLiteral("Previa%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
    const RelatorioPreparado paginas = modulo.PrepararPaginas();
    ASSERT_EQ(paginas.paginas.size(), 1);

    // An empty prepared report is refused before anything is queued, which is why only one job is
    // awaited below.
    EXPECT_THROW(modulo.ImprimirVisualizado(RelatorioPreparado(), 1), ERelatorio);
    // Whatever the second argument, the shown pages go out as a single job, and 1 is returned.
    EXPECT_EQ(modulo.ImprimirVisualizado(paginas, 3), 1);
    const auto trabalhos = cups.aguardarTrabalhosTerminados(QStringLiteral("PDF"), 1);
    ASSERT_EQ(trabalhos.size(), 1);
    EXPECT_TRUE(trabalhos[0].concluido()) << trabalhos[0].estado << cups.registro().toStdString();
    // Without batches, the job title has no "(lote N)" suffix.
    EXPECT_EQ(trabalhos[0].titulo, QStringLiteral("Documento - %1").arg(modulo.TituloRelatorio));
    const QStringList arquivos = QDir(QDir::homePath() + QStringLiteral("/PDF"))
                                     .entryList({QStringLiteral("*%1*.pdf").arg(modulo.TituloRelatorio)});
    ASSERT_EQ(arquivos.size(), 1);
    // The PDF holds just the one page that was shown.
    EXPECT_EQ(paginasDoPdf(QDir::homePath() + QStringLiteral("/PDF/") + arquivos[0]), 1);
    QFile::remove(QDir::homePath() + QStringLiteral("/PDF/") + arquivos[0]);
}

} // namespace
