// The report module's interactive facilities: the screen's report list, the print loop, batch printing and the
// designer's entry.
#include "reports/TdmFastReport.h"

#include "platform/dataset/RecordSet.h"
#include "platform/install/ArquivoProprio.h"
#include "platform/install/InstallDir.h"
#include "reports/ExportacaoHtml.h"
#include "reports/CongelamentoDono.h"
#include "reports/ERelatorio.h"
#include "reports/InteracaoRelatorios.h"
#include "reports/SaidaRelatorio.h"
#include "startup/Sistema.h"

#include <QDir>
#include <QFile>

namespace {

// The work dataset of batch printing: the main dataset's field definitions (nested ones kept), no rows.
void copiarEstrutura(const RecordSet& origem, RecordSet& destino)
{
    // Nested dataset fields are copied as definitions too, so the work dataset has the same column
    // positions as the main one and values can be copied by index.
    for (const FieldDef& campo : origem.fieldDefs())
        destino.addField(campo);
    // The dataset is created with no rows; each batch fills it again.
    destino.createDataSet();
}

// While batches print the engine reads the work dataset under the main dataset's name.
class TrocaDataSetPrincipal {
public:
    // The main dataset is remembered before the swap, so the destructor can put it back.
    TrocaDataSetPrincipal(TdmFastReport& modulo, RecordSet* trabalho) : m_modulo(modulo), m_principal(modulo.DataSetPrincipal)
    {
        m_modulo.DefinirDataSetPrincipal(trabalho);
    }
    // Runs on every exit of the batch loop, including the early return when the operator stops and
    // a thrown error.
    ~TrocaDataSetPrincipal() { m_modulo.DefinirDataSetPrincipal(m_principal); }
    TrocaDataSetPrincipal(const TrocaDataSetPrincipal&) = delete;
    TrocaDataSetPrincipal& operator=(const TrocaDataSetPrincipal&) = delete;

private:
    TdmFastReport& m_modulo;
    RecordSet* m_principal;
};

} // namespace

void TdmFastReport::ListarRelatorios(const QString& formulario, int codigo)
{
    // Without a system object the list is empty, so Imprimir warns and ProjetarRelatorio finds no
    // report.
    Relatorios = m_sistema ? listarRelatorios(*m_sistema->Conexao, formulario, codigo) : QVector<LinhaRelatorio>();
}

// Returns a pointer into Relatorios, which stays valid only until the list is filled again or
// grows.
const LinhaRelatorio* TdmFastReport::linhaRelatorio(int codigo) const
{
    for (const LinhaRelatorio& linha : Relatorios)
        if (linha.codigo == codigo)
            return &linha;
    return nullptr;
}

void TdmFastReport::Imprimir()
{
    // After each preview the loop lists the reports again. It ends only on a warning or when the
    // chosen code matches no listed row.
    for (;;) {
        // Cleared on each pass, so a list closed without a choice leaves no report code behind.
        CodRelatorio = 0;
        // The main dataset's order is taken before the template's order is applied, so the run can
        // give it back.
        if (DataSetPrincipal)
            FOrdemAnterior = DataSetPrincipal->indexFieldNames();
        if (Formulario.isEmpty()) {
            TSistema::MensagemAlerta(QStringLiteral("Esta tela não tem relatórios."));
            return;
        }
        ListarRelatorios(Formulario, 0);
        if (Relatorios.isEmpty()) {
            // The operator reads it: no module or screen key.
            TSistema::MensagemAlerta(QStringLiteral("Não existe nenhum relatório cadastrado para esta tela."));
            return;
        }
        // Without an interaction object the choice is 0, which ends the loop unless a listed
        // report has that code.
        const int codigo = m_interacao ? m_interacao->escolherRelatorio(Relatorios) : 0;
        const LinhaRelatorio* linha = linhaRelatorio(codigo);
        if (!linha)
            return;
        RelatorioPreparado paginas;
        {
            // The owner window stays frozen only while the report loads and is laid out. The scope
            // unfreezes it before the preview opens, and also when an error leaves early.
            const CongelamentoDono congelamento(m_dono);
            CodRelatorio = codigo;
            CarregarRelatorio(m_relatorio, codigo, QString());
            // The listed row's stored order becomes the sort specification of the main dataset for
            // this run.
            FOrdenacaoAtual = linha->ordem;
            // The layout gives the data links and sort orders back when it ends.
            paginas = PrepararPaginas();
        }
        m_interacao->visualizar(*this, paginas);
    }
}

int TdmFastReport::ImprimirEmLotes(int n)
{
    // An absent or empty main dataset sends no job and opens no dialog.
    if (!DataSetPrincipal || DataSetPrincipal->isEmpty())
        return 0;
    // Zero or negative sizes become 1, so the loop always advances and prints one row per job.
    n = std::max(n, 1);
    QString impressora = impressoraPadrao();
    // The dialog may change the printer. A cancel sends nothing and returns 0.
    if (m_interacao && !m_interacao->dialogoImpressao(impressora))
        return 0;
    const RecordSet& principal = *DataSetPrincipal;
    RecordSet trabalho;
    copiarEstrutura(principal, trabalho);
    // Nested dataset columns get no values; only plain fields are copied row by row.
    QVector<int> colunas;
    for (int c = 0; c < principal.fieldDefs().size(); ++c)
        if (principal.fieldDefs()[c].type != FieldType::DataSet)
            colunas << c;

    const TrocaDataSetPrincipal troca(*this, &trabalho);
    // Ceiling division: 10 rows with n = 4 gives (10 + 3) / 4 = 3 batches of 4, 4 and 2 rows.
    const int lotes = (principal.recordCount() + n - 1) / n;
    int trabalhos = 0;
    try {
        for (int inicio = 0; inicio < principal.recordCount(); inicio += n) {
            // Progress is reported before each batch with the jobs already sent. A false answer
            // stops there and returns that count.
            if (m_interacao && !m_interacao->progressoLotes(trabalhos, lotes))
                return trabalhos;
            trabalho.emptyDataSet();
            // The min bound makes the last batch short: with 10 rows and n = 4, the third batch
            // holds rows 8 and 9.
            for (int linha = inicio; linha < std::min(inicio + n, principal.recordCount()); ++linha) {
                trabalho.append();
                for (int c : colunas)
                    trabalho.setValue(c, principal.valueAt(linha, c));
                trabalho.post();
            }
            // The engine starts reading from the batch's first row.
            trabalho.first();
            ++trabalhos;
            // Each job names its batch, so the sheets can be told apart in the printer's queue.
            imprimirNaImpressora(PrepararPaginas(), QStringLiteral("%1 (lote %2)").arg(nomeDocumento()).arg(trabalhos),
                                 impressora);
        }
    } catch (...) {
        // The count -1 tells the progress window that printing failed, before the error goes on to
        // the caller.
        if (m_interacao)
            m_interacao->progressoLotes(-1, lotes);
        throw;
    }
    // The final report's answer is ignored; stopping only takes effect before a batch.
    if (m_interacao)
        m_interacao->progressoLotes(trabalhos, lotes);
    return trabalhos;
}

int TdmFastReport::ImprimirVisualizado(const RelatorioPreparado& relatorio, int n)
{
    // The page check comes first, even when the main dataset's rows are printed again instead of
    // these pages.
    if (relatorio.paginas.isEmpty())
        throw ERelatorio(QStringLiteral("O relatório não tem páginas: nada foi impresso."));
    // With rows in the main dataset the given pages are not printed. The batches are laid out
    // again from the dataset.
    if (DataSetPrincipal && !DataSetPrincipal->isEmpty())
        return ImprimirEmLotes(n);
    QString impressora = impressoraPadrao();
    if (m_interacao && !m_interacao->dialogoImpressao(impressora))
        return 0;
    imprimirNaImpressora(relatorio, nomeDocumento(), impressora);
    return 1;
}

void TdmFastReport::ProjetarRelatorio(int codigo)
{
    CodRelatorio = codigo;
    // The lookup widens step by step: the current list, then the screen's list, then the list by
    // the code alone.
    if (!linhaRelatorio(codigo))
        ListarRelatorios(Formulario, 0);
    if (!linhaRelatorio(codigo))
        ListarRelatorios(QString(), codigo);
    const LinhaRelatorio* linha = linhaRelatorio(codigo);
    // Both a missing list row and a missing stored template end in the same error.
    if (!linha || !CarregarRelatorio(m_relatorio, codigo, QString()))
        throw ERelatorio(QStringLiteral("Relatório %1 não encontrado.").arg(codigo));
    FOrdenacaoAtual = linha->ordem;
    if (!m_interacao)
        return;
    // PodeReordenar depends on this flag, so it is cleared whether the designer returns normally
    // or throws.
    ModoProjeto = true;
    try {
        m_interacao->projetar(*this);
    } catch (...) {
        ModoProjeto = false;
        throw;
    }
    ModoProjeto = false;
}

ExportacaoEmail TdmFastReport::EnviarPorEmail(const RelatorioPreparado& relatorio)
{
    if (relatorio.paginas.isEmpty())
        throw ERelatorio(QStringLiteral("O relatório não tem páginas: nada foi exportado para o e-mail."));
    // The mail-window choice is taken from the setting at the moment of export.
    ExportacaoEmail exportacao{{}, {}, FEmailPadrao};
    try {
        exportacao.pdf = criarArquivoProprio(pastaInstalacao() + QStringLiteral("/Email"),
                                             QStringLiteral("export-") + nomeDocumento(), QStringLiteral(".pdf"));
        // The HTML file is made next to the PDF, named after it with its own extension.
        exportacao.html = criarArquivoIrmao(exportacao.pdf, QStringLiteral(".html"));
        exportarPdf(relatorio, exportacao.pdf, nomeDocumento(), FEmbutirFontesPdf);
        QFile html(exportacao.html);
        if (!html.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || html.write(exportarHtml(relatorio, nomeDocumento())) < 0 || !html.flush())
            throw ERelatorio(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(exportacao.html));
    } catch (const std::runtime_error& e) {
        // Nothing half written stays behind in the folder.
        for (const QString& arquivo : {exportacao.pdf, exportacao.html})
            if (!arquivo.isEmpty())
                QFile::remove(arquivo);
        // Whatever failed, the caller receives an ERelatorio carrying the original message.
        throw ERelatorio(QString::fromUtf8(e.what()));
    }
    // The hand-off runs only after both files are fully written. An error it raises leaves the
    // files in place.
    if (m_envioEmail)
        m_envioEmail(exportacao);
    return exportacao;
}
