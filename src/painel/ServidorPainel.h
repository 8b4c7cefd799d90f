#pragma once
#include <QAbstractHttpServer>
#include <QByteArray>
#include <QElapsedTimer>
#include <functional>

class ServidorTcpLimitado;

// The supervisor's panel over HTTP: the page (`/`, with its script and style, all from the program's resources)
// and the figures as JSON (`/api/resumo`). Only GET and HEAD; nothing a request says reaches the database. With a
// token every request must bring it, as a bearer token or as the password of basic authentication (a browser asks
// for it once), or gets 401. The figures are computed at most once a second, however often they are asked for.
class ServidorPainel : public QAbstractHttpServer
{
public:
    // `resumo` computes the JSON of the figures; it throws std::exception when they cannot be read.
    ServidorPainel(std::function<QByteArray()> resumo, QByteArray token, QObject* parent = nullptr);

    // Listens on `endereco`:`porta` (0: any free port); the port, or 0 when it cannot listen.
    quint16 escutar(const QHostAddress& endereco, quint16 porta);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    bool atender(const QHttpServerRequest& request, QTcpSocket* socket);
    bool autorizado(const QHttpServerRequest& request) const;
    QByteArray resumoAtual(bool& falhou);

    std::function<QByteArray()> m_resumo;
    QByteArray m_token;
    ServidorTcpLimitado* m_tcp = nullptr;
    QByteArray m_ultimoResumo;
    bool m_ultimoFalhou = false;
    QElapsedTimer m_desdeUltimo;
};
