#include "EntregaRelatorio.h"

#include "features/email/TOleOutLook.h"
#include "platform/dataset/RecordSet.h"
#include "platform/io/LeituraLimitada.h"
#include "platform/ui/EmSegundoPlano.h"

#include <QFile>

QStringList entregarRelatorioAoProgramaDeEmail(const QString& pdf, const QString& html)
{
    TOleOutLook entrega;
    try {
        QFile arquivo(html);
        if (!arquivo.open(QIODevice::ReadOnly))
            return {QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(html, arquivo.errorString())};
        RecordSet mensagem;
        mensagem.addField({"DESTINO", FieldType::String, 255});
        mensagem.addField({"ASSUNTO", FieldType::String, 255});
        mensagem.addField({"CORPO", FieldType::Memo});
        mensagem.addField({"ANEXO", FieldType::String, 1024});
        mensagem.createDataSet();
        // The subject the program's own e-mail window gives a report: a hand-off without one is refused.
        mensagem.appendRecord({QString(), kAssuntoRelatorio,
                               QString::fromUtf8(lerComLimite(arquivo, kMaiorHtmlRelatorio, html)), pdf});
        // The mail program may take its time: the window keeps painting meanwhile.
        executarEmSegundoPlano([&] {
            entrega.enviar(mensagem, QStringLiteral("DESTINO"), QStringLiteral("ASSUNTO"), QStringLiteral("CORPO"),
                           QStringLiteral("ANEXO"));
        });
    } catch (const std::exception& e) {
        entrega.falhas << QString::fromUtf8(e.what());
    }
    return entrega.falhas;
}
