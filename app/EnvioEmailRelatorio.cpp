/*
 * Connects the report module's e-mail export to the e-mail features. instalarEnvioEmail registers
 * a callback that runs on each export. That callback either opens the program's own modal e-mail
 * window with the PDF attached, or hands the PDF and HTML to the desktop mail program and alerts
 * the operator when that hand-off lists failures.
 */
#include "EnvioEmailRelatorio.h"

#include "features/email/EntregaRelatorio.h"
#include "features/email/widgets/FEnviarEmail.h"
#include "platform/ui/MessageBoxes.h"
#include "reports/TdmFastReport.h"
#include "startup/Sistema.h"

namespace {

void abrirJanelaEmail(const ExportacaoEmail& exportacao, QWidget* pai)
{
    TfrmEnviarEmailPadrao janela(Sistema(), pai);
    janela.definirAssunto(kAssuntoRelatorio);
    janela.definirMensagem(QStringLiteral("Relatório em Anexo..."));
    janela.definirAnexo(exportacao.pdf);
    // exec() blocks until the operator closes the window, so the window can live on the stack for
    // the whole exchange.
    janela.exec();
}

void entregarAoProgramaDeEmail(const ExportacaoEmail& exportacao)
{
    const QStringList falhas = entregarRelatorioAoProgramaDeEmail(exportacao.pdf, exportacao.html);
    // The files stay in "Email": the operator can attach them by hand.
    if (!falhas.isEmpty())
        MessageBoxes::current().alerta(QStringLiteral("O relatório não foi entregue ao programa de e-mail: %1\n"
                                                      "Os arquivos estão em %2.")
                                           .arg(falhas.join(QLatin1Char('\n')), exportacao.pdf));
}

} // namespace

void instalarEnvioEmail(TdmFastReport& modulo, QWidget* pai)
{
    // `pai` is captured as a raw pointer and used on every later export, so the parent widget must
    // still exist whenever the module sends an e-mail.
    modulo.DefinirEnvioEmail([pai](const ExportacaoEmail& exportacao) {
        if (exportacao.emailPadrao)
            abrirJanelaEmail(exportacao, pai);
        else
            entregarAoProgramaDeEmail(exportacao);
    });
}
