#include "platform/http/HttpClient.h"
#include "support/HttpTestServer.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpClient, CredenciaisVaoNoPrimeiroPedidoEOEstadoVoltaComoVeio)
{
    HttpTestServer servidor;
    servidor.requireBasicAuth("vek", "chave");
    servidor.setResponse("/a", {200, "corpo"});
    servidor.setResponse("/erro", {500, "falhou"});

    HttpRequest pedido;
    pedido.url = servidor.baseUrl() + "/a";
    pedido.user = "vek";
    pedido.password = "chave";
    const HttpResponse ok = httpRequest(pedido);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, QByteArray("corpo"));
    ASSERT_EQ(servidor.received().size(), 1);   // no round trip for a challenge
    EXPECT_EQ(servidor.received()[0].method, QByteArray("GET"));

    pedido.url = servidor.baseUrl() + "/erro";
    EXPECT_EQ(httpRequest(pedido).status, 500);
    pedido.password = "errada";
    EXPECT_EQ(httpRequest(pedido).status, 401);
}

TEST(HttpClient, PostLevaCorpoECabecalhos)
{
    HttpTestServer servidor;
    servidor.setResponse("/p", {201, "criado"});
    HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = servidor.baseUrl() + "/p";
    pedido.headers = {{"Content-Type", "application/json"}, {"X-Chave", "k1"}};
    pedido.body = R"({"a":1})";
    const HttpResponse r = httpRequest(pedido);
    EXPECT_EQ(r.status, 201);
    const HttpTestServer::Received recebido = servidor.received().value(0);
    EXPECT_EQ(recebido.method, QByteArray("POST"));
    EXPECT_EQ(recebido.body, pedido.body);
    EXPECT_EQ(recebido.headers.value("x-chave"), QByteArray("k1"));
    EXPECT_EQ(recebido.headers.value("content-type"), QByteArray("application/json"));
}

TEST(HttpClient, FalhasDeTransporteViramHttpErrorComMotivo)
{
    HttpTestServer servidor;
    servidor.setResponse("/lento", {200, "tarde", "text/plain", 20000});   // woken when the server stops
    servidor.setResponse("/grande", {200, QByteArray(5000, 'x')});
    int portaFechada = 0;
    {
        HttpTestServer parado;
        portaFechada = parado.port();
    }
    struct Caso
    {
        QString url;
        const char* motivo;
    };
    // The personal key never shows in the text, and a "%2A" of the address stays as it was.
    const QString consulta = QStringLiteral("?key=segredo0123456789&status_id=%2A");
    const Caso casos[] = {
        {servidor.baseUrl() + "/lento" + consulta, "300 ms sem responder"},
        {servidor.baseUrl() + "/grande" + consulta, "passou de 4096 bytes"},
        {QStringLiteral("http://127.0.0.1:%1/x").arg(portaFechada) + consulta, "Falha na comunicação"},
    };
    for (const Caso& c : casos) {
        HttpRequest pedido;
        pedido.url = c.url;
        pedido.readTimeoutMs = 300;
        pedido.maxResponseBytes = 4096;
        try {
            httpRequest(pedido);
            ADD_FAILURE() << c.url.toStdString();
        } catch (const HttpError& e) {
            const QString texto = QString::fromUtf8(e.what());
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.motivo))) << e.what();
            EXPECT_TRUE(texto.contains(QLatin1String("?key=***&status_id=%2A"))) << e.what();
            EXPECT_FALSE(texto.contains(QLatin1String("segredo"))) << e.what();
        }
    }
}

} // namespace
