#include "painel/ServidorTcpLimitado.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

ServidorTcpLimitado::~ServidorTcpLimitado()
{
    // The connections go while the counts they take themselves off still exist.
    qDeleteAll(findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly));
}

void ServidorTcpLimitado::incomingConnection(qintptr descritor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descritor)) {
        delete socket;
        return;
    }
    const QHostAddress endereco = socket->peerAddress();
    if (m_abertas >= kConexoes || m_porEndereco.value(endereco) >= kConexoesPorEndereco) {
        socket->abort();
        delete socket;
        return;
    }
    ++m_abertas;
    ++m_porEndereco[endereco];
    acompanhar(socket, endereco);
    addPendingConnection(socket);
}

void ServidorTcpLimitado::acompanhar(QTcpSocket* socket, const QHostAddress& endereco)
{
    struct Estado
    {
        qint64 bytes = 0;   // received since the last answer
        int respostas = 0;
    };
    auto estado = std::make_shared<Estado>();
    auto* prazo = new QTimer(socket);
    prazo->setSingleShot(true);
    // Counted off through the timer, a child of the socket: the HTTP server drops every connection of a socket whose
    // request it cannot parse, its `destroyed` included.
    connect(prazo, &QObject::destroyed, this, [this, endereco] {
        --m_abertas;
        if (--m_porEndereco[endereco] <= 0)
            m_porEndereco.remove(endereco);
    });
    auto encerrar = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    connect(prazo, &QTimer::timeout, socket, encerrar);
    prazo->start(kSegundosPorPedido * 1000);
    // Connected before the HTTP server's own reading, so the bytes are counted before it takes them.
    connect(socket, &QTcpSocket::readyRead, socket, [socket, estado, encerrar] {
        estado->bytes += socket->bytesAvailable();
        if (estado->bytes > kBytesPorPedido)
            encerrar();
    });
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, estado, prazo, encerrar] {
        if (socket->bytesToWrite() > 0)
            return;
        estado->bytes = 0;
        if (++estado->respostas >= kPedidosPorConexao)
            socket->disconnectFromHost();
        else
            prazo->start(kSegundosPorPedido * 1000);
    });
}
