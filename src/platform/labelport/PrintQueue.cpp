/*
 * Talks to the local CUPS server over IPP. One call asks whether a printer of that name exists.
 * The other streams the bytes as a single raw job, cancels it when any step fails, and reports the
 * server's last error through EPortaError.
 */
#include "platform/labelport/PrintQueue.h"

#include "platform/labelport/EPortaError.h"

#include <cups/cups.h>

namespace {

constexpr const char* tituloTrabalho = "Etiqueta";

[[noreturn]] void recusado(const QString& porta, const QString& fila, const QString& motivo)
{
    throw EPortaError(porta, QStringLiteral("Erro ao imprimir a etiqueta na fila \"%1\": %2").arg(fila, motivo));
}

} // namespace

bool filaImpressaoExiste(const QString& fila)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     fila.toUtf8().constData());
    ipp_t* pedido = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ipp_t* resposta = cupsDoRequest(CUPS_HTTP_DEFAULT, pedido, "/");
    // Any success status counts, including those with ignored or substituted attributes; no answer
    // or an error status means no queue.
    const bool existe = resposta && ippGetStatusCode(resposta) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(resposta);
    return existe;
}

void enviarParaFila(const QString& porta, const QString& fila, const QByteArray& bytes)
{
    const QByteArray nome = fila.toUtf8();
    const int trabalho = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), tituloTrabalho, 0, nullptr);
    if (trabalho == 0)
        recusado(porta, fila, QString::fromUtf8(cupsLastErrorString()));
    const bool enviado =
        cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), trabalho, tituloTrabalho, CUPS_FORMAT_RAW, 1)
            == HTTP_STATUS_CONTINUE
        && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE
        && cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData()) == IPP_STATUS_OK;
    if (!enviado) {
        // The reason is read before cancelling, since the cancel request replaces the last error.
        const QString motivo = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), trabalho, 0);
        recusado(porta, fila, motivo);
    }
}
