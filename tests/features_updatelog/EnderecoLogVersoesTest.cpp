// The release-note service's address as Parametros.ini writes it, against a real HTTP server on 127.0.0.1.
#include "features/updatelog/LogVersoes.h"

#include "startup/InstalacaoTeste.h"
#include "support/HttpTestServer.h"

#include <gtest/gtest.h>

// A site's [WEBSERVICE] URL may carry a query (a customer code, an access word): it stays after the service's
// path, and the request reaches the service.
TEST(EnderecoLogVersoes, UrlComConsultaMantemAConsultaDepoisDoCaminho)
{
    HttpTestServer servidor;
    servidor.setResponse(QStringLiteral("/ws/services/index.php/aplicativolog/listar"),
                         {200, R"({"success": true, "message": "", "result": []})", "application/json"});
    for (const char* base : {"/ws?cliente=0001", "/ws/?cliente=0001", "/ws/"}) {
        InstalacaoTeste inst;
        inst.parametros(QStringLiteral("[WEBSERVICE]\nURL=%1%2\n").arg(servidor.baseUrl(), QString::fromLatin1(base)));
        EXPECT_EQ(LogVersoes::buscar(QStringLiteral("frmConferencia")), R"({"success": true, "message": "", "result": []})")
            << base;
    }
    const QList<HttpTestServer::Received> pedidos = servidor.received();
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos[0].target, "/ws/services/index.php/aplicativolog/listar?cliente=0001");
    EXPECT_EQ(pedidos[1].target, "/ws/services/index.php/aplicativolog/listar?cliente=0001");
    EXPECT_EQ(pedidos[2].target, "/ws/services/index.php/aplicativolog/listar");
    EXPECT_EQ(pedidos[0].body, "programa=VEK&form=FRMCONFERENCIA");
}
