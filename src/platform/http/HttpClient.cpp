#include "platform/http/HttpClient.h"

#include "platform/http/SegredosUrl.h"

#include <QFile>

#include <curl/curl.h>

#include <memory>

namespace {

// What the write callback sees of one exchange.
struct Resposta
{
    const HttpRequest& request;
    TransferenciaCurl& transferencia;
    QByteArray body;
    qint64 recebidos = 0;
    QFile* corpoEnviado = nullptr;
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* r = static_cast<Resposta*>(user);
    const size_t bytes = size * count;
    if (r->recebidos + qint64(bytes) > r->request.maxResponseBytes) {
        r->transferencia.parar(QStringLiteral("A resposta de %1 passou de %2 bytes.")
                                   .arg(urlParaMensagem(r->request.url), QString::number(r->request.maxResponseBytes)));
        return 0;
    }
    r->recebidos += qint64(bytes);
    if (!r->request.responseTo) {
        r->body.append(data, qsizetype(bytes));
        return bytes;
    }
    if (r->request.responseTo->write(data, qint64(bytes)) != qint64(bytes)) {
        r->transferencia.parar(QStringLiteral("Não foi possível gravar a resposta de %1: %2")
                                   .arg(urlParaMensagem(r->request.url), r->request.responseTo->errorString()));
        return 0;
    }
    return bytes;
}

size_t sendFile(char* data, size_t size, size_t count, void* user)
{
    auto* r = static_cast<Resposta*>(user);
    const qint64 lidos = r->corpoEnviado->read(data, qint64(size * count));
    if (lidos >= 0)
        return size_t(lidos);
    r->transferencia.parar(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                               .arg(r->corpoEnviado->fileName(), r->corpoEnviado->errorString()));
    return CURL_READFUNC_ABORT;
}

struct ListaDeleter
{
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

HttpResponse httpRequest(const HttpRequest& request)
{
    TransferenciaCurl transferencia(request.url);
    transferencia.preparar({request.readTimeoutMs, request.readTimeoutMs, request.totalTimeoutMs});
    CURL* c = transferencia.handle();
    Resposta resposta{request, transferencia, {}};
    QFile corpo(request.bodyFile);
    if (!request.bodyFile.isEmpty()) {
        if (!corpo.open(QIODevice::ReadOnly))
            throw HttpError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                .arg(request.bodyFile, corpo.errorString()).toStdString());
        resposta.corpoEnviado = &corpo;
    }
    const QByteArray url = request.url.toUtf8();
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta);
    if (!request.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    if (request.method != "GET") {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.constData());
        if (resposta.corpoEnviado) {
            curl_easy_setopt(c, CURLOPT_POST, 1L);
            curl_easy_setopt(c, CURLOPT_READFUNCTION, sendFile);
            curl_easy_setopt(c, CURLOPT_READDATA, &resposta);
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
        } else {
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
        }
    }
    curl_slist* lista = nullptr;
    for (const auto& [name, value] : request.headers)
        lista = curl_slist_append(lista, QByteArray(name + ": " + value).constData());
    // A large body goes at once, without waiting for a "100 Continue" some servers never send.
    if (resposta.corpoEnviado)
        lista = curl_slist_append(lista, "Expect:");
    const std::unique_ptr<curl_slist, ListaDeleter> headers(lista);
    if (headers)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    transferencia.executar(request.password);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return HttpResponse{int(status), resposta.body};
}
