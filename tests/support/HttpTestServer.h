#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib { class Server; }

// An HTTP server on 127.0.0.1 for tests, listening on a free port from construction until destruction. Every path
// answers what setResponse gave it (404 otherwise), for GET, POST and PUT alike; with requireBasicAuth, a request
// without exactly those credentials gets 401 and a challenge.
class HttpTestServer
{
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        int stallMs = 0;   // wait before answering (cut short when the server stops)
    };
    struct Received
    {
        QByteArray method, path, body;
        QMap<QByteArray, QByteArray> headers;   // names in lower case
        QByteArray target;                      // as the request line wrote it, query included
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return m_port; }
    QString baseUrl() const;   // http://127.0.0.1:PORT

    void requireBasicAuth(const QString& user, const QString& password);
    void setResponse(const QString& path, const Response& response);
    QList<Received> received() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    QByteArray m_authorization;
    QMap<QByteArray, Response> m_responses;
    QList<Received> m_received;
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;
};
