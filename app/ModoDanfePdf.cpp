/*
 * Command-line mode that renders the DANFE of one XML file to PDF. It checks the optional report
 * code, reads the file under a size cap and builds the records. It then picks the layout: the
 * built-in model when no code is given, or a model loaded from the database after starting the
 * system. Signal handling starts just before layout and export. Any exception ends with its
 * message on err and exit code 1.
 */
#include "ModoDanfePdf.h"

#include "EncerramentoPorSinal.h"

#include "document/DocumentoXml.h"
#include "document/MontadorDanfe.h"
#include "platform/io/LeituraLimitada.h"
#include "platform/dataset/RecordSet.h"
#include "platform/text/ErroSistema.h"
#include "reports/EntregaDanfe.h"
#include "reports/ModeloDanfe.h"
#include "reports/TdmFastReport.h"
#include "reports/XmlDanfe.h"
#include "startup/Inicializacao.h"
#include "startup/Sistema.h"

#include <QFile>

#include <exception>
#include <memory>

namespace {

// Writes and flushes the message, then returns 1, so callers can return its result directly.
int falha(QTextStream& err, const QString& mensagem)
{
    err << mensagem << u'\n';
    err.flush();
    return 1;
}

} // namespace

int danfePdfMain(const QString& xml, const QString& pdf, const QString& codigo, QTextStream& err)
{
    err.setEncoding(QStringConverter::Utf8);
    bool codigoValido = true;
    const int codRelatorio = codigo.isEmpty() ? 0 : codigo.toInt(&codigoValido);
    // "" gives 0 and uses the built-in model; "12" loads report 12; "0", "-5" and "abc" are
    // refused.
    if (!codigoValido || (!codigo.isEmpty() && codRelatorio <= 0))
        return falha(err, QStringLiteral("Código de relatório inválido: \"%1\".").arg(codigo));
    QFile arquivo(xml);
    if (!arquivo.open(QIODevice::ReadOnly))
        return falha(err, QStringLiteral("Não foi possível ler \"%1\": %2").arg(xml, traduzirErroSistema(arquivo.errorString())));

    try {
        const QByteArray conteudo = lerComLimite(arquivo, DocumentoXml::kTamanhoMaximoArquivo, xml);
        RecordSet cdsDados;
        MontadorDanfe montador(cdsDados);
        const XmlDanfe xmlDanfe = lerXmlDanfe(conteudo);
        // The order number comes from the parsed XML, and the builder receives the same raw
        // content again.
        const ResultadoDanfe resultado = montador.montarDoConteudo(conteudo, xmlDanfe.pedido, {}, {});
        if (resultado.situacao != SituacaoDanfe::Montado)
            return falha(err, resultado.mensagem);

        std::unique_ptr<TdmFastReport> relatorio;
        if (codRelatorio > 0) {
            // A failed start returns 1 without a message of its own here.
            if (!iniciarSistema())
                return 1;
            relatorio = std::make_unique<TdmFastReport>(nullptr, &Sistema());
            ModeloRelatorio modelo;
            if (!relatorio->CarregarRelatorio(modelo, codRelatorio, QString()))
                return falha(err, QStringLiteral("Relatório %1 não encontrado.").arg(codRelatorio));
            relatorio->CarregarModelo(modelo);
            relatorio->CodRelatorio = codRelatorio;
        } else {
            // With no system there is no database; the model comes from modeloDanfe().
            relatorio = std::make_unique<TdmFastReport>(nullptr, nullptr);
            relatorio->CarregarModelo(modeloDanfe());
        }
        // After the attachment (see its header): Ctrl+C or SIGTERM stops the layout within moments, with its message,
        // and the PDF is not written.
        const EncerramentoPorSinal encerramento;
        entregarDocumentoDanfe(*relatorio, cdsDados, xmlDanfe.cancelada);
        // The export runs only after entregarDocumentoDanfe has returned without throwing.
        relatorio->ExportarPdf(pdf);
        return 0;
    } catch (const std::exception& e) {
        return falha(err, QString::fromUtf8(e.what()));
    }
}
