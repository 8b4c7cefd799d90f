#include "EnvioEmailRelatorio.h"

#include "features/email/TOleOutLook.h"
#include "features/email/widgets/FEnviarEmail.h"
#include "platform/dataset/RecordSet.h"
#include "platform/ui/EmSegundoPlano.h"
#include "platform/ui/MessageBoxes.h"
#include "reports/TdmFastReport.h"
#include "startup/Sistema.h"

#include <QFile>

namespace {

void abrirJanelaEmail(const ExportacaoEmail& exportacao, QWidget* pai)
{
    TfrmEnviarEmailPadrao janela(Sistema(), pai);
    janela.definirAssunto(QStringLiteral("Enviar Relatório"));
    janela.definirMensagem(QStringLiteral("Relatório em Anexo..."));
    janela.definirAnexo(exportacao.pdf);
    janela.exec();
}

void entregarAoProgramaDeEmail(const ExportacaoEmail& exportacao)
{
    QFile html(exportacao.html);
    if (!html.open(QIODevice::ReadOnly)) {
        MessageBoxes::current().alerta(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(exportacao.html, html.errorString()));
        return;
    }
    RecordSet mensagem;
    mensagem.addField({"DESTINO", FieldType::String, 255});
    mensagem.addField({"ASSUNTO", FieldType::String, 255});
    mensagem.addField({"CORPO", FieldType::Memo});
    mensagem.addField({"ANEXO", FieldType::String, 1024});
    mensagem.createDataSet();
    mensagem.appendRecord({QString(), QString(), QString::fromUtf8(html.readAll()), exportacao.pdf});
    TOleOutLook entrega;
    try {
        // The mail program may take its time: the window keeps painting meanwhile.
        executarEmSegundoPlano([&] {
            entrega.enviar(mensagem, QStringLiteral("DESTINO"), QStringLiteral("ASSUNTO"), QStringLiteral("CORPO"),
                           QStringLiteral("ANEXO"));
        });
    } catch (const std::exception& e) {
        entrega.falhas << QString::fromUtf8(e.what());
    }
    // The files stay in "Email": the operator can attach them by hand.
    if (!entrega.falhas.isEmpty())
        MessageBoxes::current().alerta(QStringLiteral("O relatório não foi entregue ao programa de e-mail: %1\n"
                                                      "Os arquivos estão em %2.")
                                           .arg(entrega.falhas.join(QLatin1Char('\n')), exportacao.pdf));
}

} // namespace

void instalarEnvioEmail(TdmFastReport& modulo, QWidget* pai)
{
    modulo.DefinirEnvioEmail([pai](const ExportacaoEmail& exportacao) {
        if (exportacao.emailPadrao)
            abrirJanelaEmail(exportacao, pai);
        else
            entregarAoProgramaDeEmail(exportacao);
    });
}
