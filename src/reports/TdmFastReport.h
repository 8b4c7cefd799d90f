#pragma once
#include "reports/AmbienteScript.h"
#include "reports/FontesDados.h"
#include "reports/ListaRelatorios.h"
#include "reports/ModeloRelatorio.h"
#include "reports/MotorRelatorio.h"
#include "reports/OrdenacaoRelatorio.h"
#include "reports/RelatorioPreparado.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class InteracaoRelatorios;
class RecordSet;
class TSistema;

// A prepared report exported for mailing: the two files and whether the product's own e-mail window is wanted.
struct ExportacaoEmail {
    QString pdf, html;
    bool emailPadrao = false;
};

// The controls of a template's sort page "dpOrdenacao" as the module fills them for the dataset chosen in
// "cbListaDB": its fields not in the sort order ("listDisp"), those in it ("listSelec") and the descending box.
struct ControlesOrdenacao {
    QStringList cbListaDB;
    QString datasetAtual;
    QStringList listDisp, listSelec;
    bool cbOrdenarDecrescente = false;
};

// The report module: loads templates stored in REPORTS by code or by file name (with their base template), gives
// the engine the owner's datasets and the report variables, offers the user functions to template scripts, applies
// the stored sort orders, and prints on the default printer without dialog or preview.
class TdmFastReport : public QObject {
    Q_OBJECT
public:
    // Creation: the statements use the system object's connection; the company code and the settings of group
    // "CONFIG_RELATORIOS" are read; the user functions are registered. Without a system object (a document printed
    // from a file alone) the settings stay empty and no template comes from a database.
    TdmFastReport(QObject* owner, TSistema* sistema);
    ~TdmFastReport() override;

    // The owner's main dataset, "frxDBDataset1" to the engine.
    void DefinirDataSetPrincipal(RecordSet* dataset);
    // The owner's other datasets by their engine names; a nested one follows its master's current row.
    void DeclararDataSet(const QString& nome, RecordSet* registros);
    void DeclararDataSetAninhado(const QString& nome, RecordSet* mestre, const QString& campo);

    // Direct print of a stored report: code 0 only shows "Código do Relatório não Informado."; otherwise the
    // template is loaded, prepared and printed on the default printer. Errors go to the caller after the owner
    // window is unfrozen and the datasets are given their order back.
    void ImprimirRelatorio(int codigo);

    // The interactive facilities open their windows through `interacao` (not owned); without it they open none.
    void DefinirInteracao(InteracaoRelatorios* interacao) { m_interacao = interacao; }

    // The report list of a screen (by code when above 0) into Relatorios, by description.
    void ListarRelatorios(const QString& formulario, int codigo);
    QVector<LinhaRelatorio> Relatorios;
    // Interactive print: the screen's list, the chosen report prepared and previewed, back to the list until it is
    // closed. Warns and stops when Formulario is empty or has no report.
    void Imprimir();
    // Label sheets: the main dataset's rows printed `n` at a time, one job per batch, the print dialog before the
    // first only, the progress told before each batch and at the end (the operator may stop it there). Returns the
    // number of jobs sent.
    int ImprimirEmLotes(int n);
    // The preview's print: what it shows. With rows in the main dataset, in batches of `n` (ImprimirEmLotes);
    // otherwise the prepared pages as one job, after the print dialog. A report without pages is refused
    // (ERelatorio), and so is a station without a printer. Returns the number of jobs sent (0: cancelled).
    int ImprimirVisualizado(const RelatorioPreparado& relatorio, int n);
    // The designer on a stored template (the module's template afterwards, saved by SalvarRelatorio).
    void ProjetarRelatorio(int codigo);
    bool ModoProjeto = false;
    // The loaded template back into REPORTS: over a user's report, or as a new one (a standard report never
    // changes). Returns the code saved, 0 when nothing was saved; database errors go to the caller.
    int SalvarRelatorio();
    // The designer's current template (what SalvarRelatorio saves and the preview lays out).
    void DefinirModeloProjeto(const ModeloRelatorio& modelo) { m_relatorio = modelo; }

    // The prepared report as a PDF and an HTML file of their own in the installation's "Email" folder
    // ("export-<report>-<moment>-<random>.pdf" and ".html"; those of more than a day before are removed), then
    // handed to the mail hand-off installed by the application (none installed: the files are only written). A
    // report without pages is refused before any file is made; files of a failed export are removed.
    ExportacaoEmail EnviarPorEmail(const RelatorioPreparado& relatorio);
    void DefinirEnvioEmail(std::function<void(const ExportacaoEmail&)> envio) { m_envioEmail = std::move(envio); }

    // Loads a stored template into `relatorio`, by code when above 0, otherwise by file name (without directory).
    // Returns false, leaving `relatorio` as it was, when no row is found.
    bool CarregarRelatorio(ModeloRelatorio& relatorio, int codigo, const QString& arquivo);
    // Makes a template the module's report without a database (the built-in one).
    void CarregarModelo(const ModeloRelatorio& modelo);
    const ModeloRelatorio& relatorio() const { return m_relatorio; }

    // A variable of the owner's own, set after the module's four at every run (value evaluated as an expression).
    void DefinirVariavel(const QString& nome, const QString& expressao);

    // Variables, sort mode and sort state for the next run.
    void PrepararRelatorio();
    // The loaded template laid out with the current datasets: PrepararRelatorio, the layout, then the datasets get
    // their order back and those left at their end return to their first row (also when the layout fails). Each
    // run starts from fresh script globals; a failure (a script past its time limit too) names the report.
    RelatorioPreparado PrepararPaginas();
    // How long one script evaluation of a template may run before it is interrupted.
    void LimitarScript(std::chrono::milliseconds limite) { m_script.definirLimite(limite); }
    // Laid out and written to a PDF file.
    void ExportarPdf(const QString& arquivo);

    // The engine's call-back for the user functions: name in upper case and the arguments.
    QVariant frxReportUserFunction(const QString& nome, const QVariantList& argumentos);

    // State (names as the screens know them).
    RecordSet* DataSetPrincipal = nullptr;
    QString TituloRelatorio;
    QString Formulario;
    int CodRelatorio = 0;
    bool Visualizar = false;

    QString FNomeEmpresa, FRelatorioBase, FCodEmpresa;
    bool FEmailPadrao = false;
    bool FEmbutirFontesPdf = false;
    int FQtdeMaxEtiqModoDireto = 0;
    bool FAutorizAlteracaoUsuario = false;   // "QTDE_MAX_ETIQ_MODO_DIRETO": the preview's proposed batch size
    QString FModoOrdenacao = QStringLiteral("SO");   // "SO", "OP" or "TD"
    QString FOrdenacaoAtual;   // sort specification of the main dataset for the next run
    QString FOrdemAnterior;    // the main dataset's order before the run, given back after it
    QString FOrdemRelatorio;   // ORDEM_RP of the loaded report

    const QMap<QString, LinhaOrdenacao>& ordenacoes() const { return m_ordenacoes; }
    const ControlesOrdenacao& controlesOrdenacao() const { return m_controles; }
    // Re-sorting from the designer's preview (a double click on a report object): in design mode, on a template with
    // a sort page, for the maker's support account or, with "AUTORIZ_ALTERACAO_USUARIO" = "S", a user of the group
    // "FAST_REPORT".
    bool PodeReordenar() const;
    // The sort page as it opens: in "OP" mode the main dataset alone.
    ControlesOrdenacao AbrirOrdenacao();
    // The sort page confirmed: "listSelec" joined by ";" (plus " @DESC") becomes the order of the dataset chosen (the
    // main one: the current specification; in "TD" mode its sort row, saved with the template). Returns the report
    // prepared again; errors of the new order are ignored (the report then keeps its previous order).
    RelatorioPreparado Reordenar(const ControlesOrdenacao& confirmados);

    // Changing "cbListaDB": both field lists are filled again for that dataset.
    void SelecionarDataSetOrdenacao(const QString& nome);

    static const QString kDataSetPrincipal;   // "frxDBDataset1"

private:
    void definirVariaveis();
    void prepararOrdenacaoTD();
    bool aplicarOrdenacaoTD(const QString& nome, const QString& especificacao);
    void restaurarDados();
    QString nomeDocumento() const;
    ModeloRelatorio lerComBase(const QByteArray& documento, int profundidade);

    const LinhaRelatorio* linhaRelatorio(int codigo) const;
    int novoRelatorio(const QString& descricao);
    void gravarOrdenacoes(int codigo, bool novo);

    QObject* m_dono;
    TSistema* m_sistema;
    InteracaoRelatorios* m_interacao = nullptr;
    std::function<void(const ExportacaoEmail&)> m_envioEmail;
    AmbienteScript m_script;
    FontesDados m_fontes;
    MotorRelatorio m_motor;
    ModeloRelatorio m_relatorio;
    QMap<QString, LinhaOrdenacao> m_ordenacoes;
    int m_ordenacoesDe = -1;   // the report whose rows m_ordenacoes holds
    ControlesOrdenacao m_controles;
    QMap<QString, QString> m_variaveisDoDono;
};
