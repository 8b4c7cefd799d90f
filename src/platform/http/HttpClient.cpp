#include "platform/http/HttpClient.h"

#include "platform/http/SegredosUrl.h"

#include <curl/curl.h>

#include <memory>

namespace {

// What the write callback sees of one exchange.
struct Resposta
{
    const HttpRequest& request;
    TransferenciaCurl& transferencia;
    QByteArray body;
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* r = static_cast<Resposta*>(user);
    const size_t bytes = size * count;
    if (r->body.size() + qint64(bytes) > r->request.maxResponseBytes) {
        r->transferencia.parar(QStringLiteral("A resposta de %1 passou de %2 bytes.")
                                   .arg(urlParaMensagem(r->request.url), QString::number(r->request.maxResponseBytes)));
        return 0;
    }
    r->body.append(data, qsizetype(bytes));
    return bytes;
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
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
    }
    curl_slist* lista = nullptr;
    for (const auto& [name, value] : request.headers)
        lista = curl_slist_append(lista, QByteArray(name + ": " + value).constData());
    const std::unique_ptr<curl_slist, ListaDeleter> headers(lista);
    if (headers)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    transferencia.executar(request.password);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return HttpResponse{int(status), resposta.body};
}
