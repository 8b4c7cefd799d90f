#include "EnvioEmailRelatorio.h"

#include "features/email/TOleOutLook.h"
#include "features/email/widgets/FEnviarEmail.h"
#include "platform/dataset/RecordSet.h"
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
    if (!html.open(QIODevice::ReadOnly))
        return;
    RecordSet mensagem;
    mensagem.addField({"DESTINO", FieldType::String, 255});
    mensagem.addField({"ASSUNTO", FieldType::String, 255});
    mensagem.addField({"CORPO", FieldType::Memo});
    mensagem.addField({"ANEXO", FieldType::String, 1024});
    mensagem.createDataSet();
    mensagem.appendRecord({QString(), QString(), QString::fromUtf8(html.readAll()), exportacao.pdf});
    try {
        TOleOutLook().enviar(mensagem, QStringLiteral("DESTINO"), QStringLiteral("ASSUNTO"), QStringLiteral("CORPO"),
                             QStringLiteral("ANEXO"));
    } catch (const std::exception&) {
        // The message is the user's to compose; a desktop without a mail program leaves the files in "Email".
    }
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
