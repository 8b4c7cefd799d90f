#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// What the callbacks see of one transfer, and why they stopped it.
struct Transfer
{
    const HttpRequest& request;
    QByteArray body;
    Clock::time_point lastActivity = Clock::now();
    curl_off_t seen = 0;
    QString stopReason;
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->body.size() + qint64(bytes) > t->request.maxResponseBytes) {
        t->stopReason = QStringLiteral("A resposta de %1 passou de %2 bytes.")
                            .arg(t->request.url).arg(t->request.maxResponseBytes);
        return 0;
    }
    t->body.append(data, qsizetype(bytes));
    return bytes;
}

// Called at least once a second while the transfer waits: ends it when nothing moved for the read time-out.
int progress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto* t = static_cast<Transfer*>(user);
    const Clock::time_point now = Clock::now();
    if (downloaded + uploaded != t->seen) {
        t->seen = downloaded + uploaded;
        t->lastActivity = now;
        return 0;
    }
    if (now - t->lastActivity < std::chrono::milliseconds(t->request.readTimeoutMs))
        return 0;
    t->stopReason = QStringLiteral("O servidor de %1 ficou %2 ms sem responder.")
                        .arg(t->request.url).arg(t->request.readTimeoutMs);
    return 1;
}

struct CurlDeleter
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

HttpResponse httpRequest(const HttpRequest& request)
{
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    std::unique_ptr<CURL, CurlDeleter> curl(iniciado ? curl_easy_init() : nullptr);
    if (!curl)
        throw HttpError("Não foi possível iniciar o cliente HTTP.");
    CURL* c = curl.get();

    Transfer transfer{request};
    char erro[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.toUtf8();
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.readTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(request.totalTimeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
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
    const std::unique_ptr<curl_slist, CurlDeleter> headers(lista);
    if (headers)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode resultado = curl_easy_perform(c);
    if (resultado != CURLE_OK) {
        if (!transfer.stopReason.isEmpty())
            throw HttpError(transfer.stopReason.toStdString());
        if (resultado == CURLE_OPERATION_TIMEDOUT)
            throw HttpError(QStringLiteral("A troca com %1 passou de %2 ms.")
                                .arg(request.url).arg(request.totalTimeoutMs).toStdString());
        const QString detalhe = QString::fromUtf8(*erro ? erro : curl_easy_strerror(resultado));
        throw HttpError(QStringLiteral("Falha na comunicação com %1: %2").arg(request.url, detalhe).toStdString());
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return HttpResponse{int(status), transfer.body};
}
