/*
 * Implements the report interaction interface with modal Qt dialogs, each built on the stack over
 * m_pai and gone when its method returns. Only progressoLotes keeps state between calls: its
 * progress dialog and terminal line last from the call with feitos 0 until the call that ends or
 * cancels the run.
 */
#include "reports/widgets/InteracaoJanelas.h"

#include "reports/widgets/DialogosSalvar.h"
#include "reports/widgets/FFastRepSelec.h"
#include "reports/widgets/FPreviewFastReport.h"
#include "reports/widgets/FProjetarRelatorio.h"

#include "platform/runtime/ProgressoTerminal.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

InteracaoJanelas::InteracaoJanelas(QWidget* pai) : m_pai(pai) {}

InteracaoJanelas::~InteracaoJanelas() = default;

int InteracaoJanelas::escolherRelatorio(const QVector<LinhaRelatorio>& lista)
{
    TfrmFastRepSelec janela(lista, m_pai);
    // Zero is the answer when the list is closed without confirming a choice.
    return janela.exec() == QDialog::Accepted ? janela.codigoEscolhido() : 0;
}

void InteracaoJanelas::visualizar(TdmFastReport& modulo, const RelatorioPreparado& relatorio)
{
    TfrmPreviewFastReport janela(modulo, relatorio, m_pai);
    janela.exec();
}

bool InteracaoJanelas::dialogoImpressao(QString& impressora)
{
    QPrinter printer;
    // The dialog opens on the given printer, and the chosen name is written back only on OK, so
    // cancelling leaves impressora unchanged.
    printer.setPrinterName(impressora);
    QPrintDialog dialogo(&printer, m_pai);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    impressora = printer.printerName();
    return true;
}

bool InteracaoJanelas::progressoLotes(int feitos, int total)
{
    // A feitos of 0 starts a run with a new dialog and terminal line of total steps, replacing any
    // left from before.
    if (feitos == 0) {
        m_progresso = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Cancelar"), 0, total, m_pai);
        m_progresso->setWindowTitle(QStringLiteral("Impressão em lotes"));
        m_progresso->setWindowModality(Qt::WindowModal);
        m_progresso->setMinimumDuration(0);
        m_progressoTerminal = std::make_unique<ProgressoTerminal>(QStringLiteral("lotes impressos"), total);
    }
    // Ends the run when none was started, the count is out of range, every batch is done or the
    // user cancelled. Returning false tells the caller to stop, and the terminal line is completed
    // only when the count reached total. With total 3, the calls for 0, 1 and 2 return true and
    // the call for 3 returns false.
    if (!m_progresso || feitos < 0 || feitos >= total || m_progresso->wasCanceled()) {
        if (m_progressoTerminal && feitos >= total)
            m_progressoTerminal->concluir();
        m_progresso.reset();
        m_progressoTerminal.reset();
        return false;
    }
    // feitos + 1 names the batch about to print: feitos 0 with total 3 reads "lote 1 de 3".
    m_progresso->setLabelText(QStringLiteral("Imprimindo o lote %1 de %2...").arg(feitos + 1).arg(total));
    // The dialog paints itself and the windows under it between batches.
    m_progresso->setValue(feitos);
    m_progressoTerminal->avancar(feitos);
    return true;
}

OpcaoSalvar InteracaoJanelas::opcaoSalvar()
{
    TfrmSalvarRelatorio janela(m_pai);
    janela.exec();
    return janela.opcao();
}

QString InteracaoJanelas::pedirDescricao(const QString& atual, const std::function<bool(const QString&)>& aceitar)
{
    TfrmDescricaoRelatorio janela(atual, aceitar, m_pai);
    janela.exec();
    return janela.descricao();
}

void InteracaoJanelas::projetar(TdmFastReport& modulo)
{
    TfrmProjetarRelatorio janela(modulo, m_pai);
    janela.exec();
}
