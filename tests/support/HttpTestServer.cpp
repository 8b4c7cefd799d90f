/*
 * Serves canned HTTP responses through cpp-httplib on a loopback port, listening on its own
 * thread. Every GET, POST or PUT is recorded under m_mutex before any check. It is then answered
 * with 401 when Basic authentication is required and the header differs, with 404 for a path
 * without a response, and otherwise with the registered response, after an optional stall. The
 * stall waits on a condition variable, so the destructor can cut it short. Responses and
 * credentials may be changed while the server runs, under the same mutex.
 */
#include "support/HttpTestServer.h"

#include <httplib.h>

#include <stdexcept>

HttpTestServer::HttpTestServer() : m_server(std::make_unique<httplib::Server>())
{
    const auto atender = [this](const httplib::Request& pedido, httplib::Response& resposta) {
        std::unique_lock<std::mutex> trava(m_mutex);
        Received recebido{QByteArray::fromStdString(pedido.method), QByteArray::fromStdString(pedido.path),
                          QByteArray::fromStdString(pedido.body), {}, QByteArray::fromStdString(pedido.target)};
        for (const auto& [nome, valor] : pedido.headers)
            recebido.headers.insert(QByteArray::fromStdString(nome).toLower(), QByteArray::fromStdString(valor));
        m_received << recebido;
        if (!m_authorization.isEmpty() && recebido.headers.value("authorization") != m_authorization) {
            resposta.status = 401;
            resposta.set_header("WWW-Authenticate", "Basic realm=\"teste\"");
            return;
        }
        const auto achada = m_responses.constFind(recebido.path);
        if (achada == m_responses.constEnd()) {
            resposta.status = 404;
            return;
        }
        const Response r = *achada;
        // wait_for releases the mutex while stalling, so other requests and the setters proceed;
        // it ends early once m_stopped is set, and stallMs 0 does not wait.
        m_stopping.wait_for(trava, std::chrono::milliseconds(r.stallMs), [this] { return m_stopped; });
        resposta.status = r.status;
        resposta.set_content(r.body.toStdString(), r.contentType.toStdString());
    };
    // The ".*" pattern routes every path to the same handler.
    m_server->Get(".*", atender);
    m_server->Post(".*", atender);
    m_server->Put(".*", atender);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    // bind_to_any_port gives -1 when no port could be bound.
    if (m_port <= 0)
        throw std::runtime_error("HttpTestServer: no port on 127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // The socket listens already; stop() only ends the loop once it runs, so wait for it (bounded).
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpTestServer::~HttpTestServer()
{
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        // The flag is set under the lock before notifying, so a handler about to stall cannot miss
        // it.
        m_stopped = true;
    }
    m_stopping.notify_all();
    // Stalled handlers are woken first, so stop() and join do not wait out their stalls.
    m_server->stop();
    m_thread.join();
}

QString HttpTestServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void HttpTestServer::requireBasicAuth(const QString& user, const QString& password)
{
    const std::lock_guard<std::mutex> trava(m_mutex);
    // User "a" with password "b" gives "Basic " plus the base64 of "a:b", that is "Basic YTpi".
    m_authorization = "Basic " + QString(user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void HttpTestServer::setResponse(const QString& path, const Response& response)
{
    const std::lock_guard<std::mutex> trava(m_mutex);
    // Keyed by path, which excludes the query string, so "/x?y=1" finds the response of "/x".
    m_responses.insert(path.toUtf8(), response);
}

QList<HttpTestServer::Received> HttpTestServer::received() const
{
    const std::lock_guard<std::mutex> trava(m_mutex);
    // Returns a copy taken under the lock, safe to read while requests keep arriving.
    return m_received;
}
