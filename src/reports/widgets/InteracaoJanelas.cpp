#include "reports/widgets/InteracaoJanelas.h"

#include "reports/widgets/DialogosSalvar.h"
#include "reports/widgets/FFastRepSelec.h"
#include "reports/widgets/FPreviewFastReport.h"
#include "reports/widgets/FProjetarRelatorio.h"

#include <QPrintDialog>
#include <QPrinter>

int InteracaoJanelas::escolherRelatorio(const QVector<LinhaRelatorio>& lista)
{
    TfrmFastRepSelec janela(lista, m_pai);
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
    printer.setPrinterName(impressora);
    QPrintDialog dialogo(&printer, m_pai);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    impressora = printer.printerName();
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
