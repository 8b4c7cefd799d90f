#pragma once
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>

class QTcpSocket;

// The panel's listening socket, bounding what any client may take from it: a connection must bring a whole request
// within kSegundosPorPedido of its opening or of the previous answer (a client sending a byte a second is closed,
// not waited for), a request may not pass kBytesPorPedido, a connection kPedidosPorConexao requests, and at most
// kConexoes connections are open at once, kConexoesPorEndereco of them from one address: others are closed as they
// arrive. Everything runs on the event loop: no client holds a thread.
class ServidorTcpLimitado : public QTcpServer
{
public:
    static constexpr int kSegundosPorPedido = 10;
    static constexpr qint64 kBytesPorPedido = 16 * 1024;
    static constexpr int kPedidosPorConexao = 100;
    static constexpr int kConexoes = 64;
    static constexpr int kConexoesPorEndereco = 16;

    using QTcpServer::QTcpServer;
    ~ServidorTcpLimitado() override;

protected:
    void incomingConnection(qintptr descritor) override;

private:
    void acompanhar(QTcpSocket* socket, const QHostAddress& endereco);

    int m_abertas = 0;
    QHash<QHostAddress, int> m_porEndereco;
};
