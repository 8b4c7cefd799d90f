#include "features/redmine/ClienteRedmine.h"
#include "features/redmine/RequisicaoRedmine.h"
#include "support/HttpTestServer.h"
#include "support/RedmineTeste.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace redmine_teste;

namespace {

QList<int> ids(const QList<ItemRedmine>& itens)
{
    QList<int> r;
    for (const ItemRedmine& i : itens)
        r << i.id;
    return r;
}

std::string mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nada lançado)";
}

} // namespace

TEST(ClienteRedmine, ListasDoUsuarioEDoProjeto)
{
    const ClienteRedmine cliente(configuracao(), ChaveAnalista);
    const UsuarioRedmine eu = cliente.usuarioAtual();
    EXPECT_EQ(eu.id, 5);
    EXPECT_TRUE(eu.projetos.contains(83) && eu.projetos.contains(82));

    bool achou = false;
    for (const ProjetoRedmine& p : cliente.projetos())
        if (p.id == 83) {
            achou = true;
            EXPECT_EQ(p.nome, QStringLiteral("Suporte Vek"));
            EXPECT_EQ(p.pai, 82);
        }
    EXPECT_TRUE(achou);
    EXPECT_EQ(ids(cliente.tiposProjeto(83)), QList<int>({15, 8}));
    EXPECT_EQ(ids(cliente.membrosProjeto(83)), QList<int>({5, 17, 21}));
    const QList<ItemRedmine> prioridades = cliente.prioridades();
    ASSERT_GE(prioridades.size(), 2);
    EXPECT_EQ(prioridades[1].id, 2);
    EXPECT_EQ(prioridades[1].nome, QStringLiteral("Normal"));
}

TEST(ClienteRedmine, LoginDaChaveOuRecusado)
{
    const ClienteRedmine cliente(configuracao(), QString());
    const LoginRedmine login = cliente.login(QStringLiteral("analista"), QStringLiteral("senha-de-teste"));
    EXPECT_EQ(login.id, 5);
    EXPECT_EQ(login.chave, ChaveAnalista);
    EXPECT_EQ(mensagem([&] { cliente.login(QStringLiteral("analista"), QStringLiteral("errada")); }).rfind(
                  "Usuário e/ou Senha Inválidos.\rHTTP 401", 0),
              0u);
}

TEST(ClienteRedmine, RecusasComOQueFoiPedido)
{
    const ClienteRedmine cliente(configuracao(), ChaveAnalista);
    EXPECT_EQ(mensagem([&] { cliente.tiposProjeto(999); }).rfind("Erro na Requisição - Tipos do Projeto\rHTTP 404", 0),
              0u);
    EXPECT_EQ(mensagem([&] { cliente.ticket(999999); }).rfind("Erro na Requisição - Pesquisa Ticket \"999999\"\r", 0),
              0u);
    // A task without subject: the tracker's own reason follows the status.
    const std::string semTitulo = mensagem([&] {
        cliente.criarIssue(QJsonObject{{QStringLiteral("project_id"), 83}, {QStringLiteral("tracker_id"), 15}});
    });
    EXPECT_EQ(semTitulo.rfind("Erro na Requisição.\rHTTP 422 {\"errors\":[", 0), 0u) << semTitulo;

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("a.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const ClienteRedmine semChave(configuracao(), QStringLiteral("0000"));
    EXPECT_EQ(mensagem([&] { semChave.enviarArquivo(arquivo, QStringLiteral("a.txt")); })
                  .rfind("Erro ao gerar Token do arquivo a.txt\rHTTP 401", 0),
              0u);
}

TEST(ClienteRedmine, TrackerForaDoArTerminaComMensagem)
{
    // A tracker that accepts the connection and never answers: the read limit ends the wait.
    HttpTestServer mudo;
    mudo.setResponse(QStringLiteral("/projects.json"), {200, "{}", "application/json", 60000});
    ConfiguracaoRedmine c = configuracao();
    c.urlRedmine = mudo.baseUrl() + QLatin1Char('/');
    c.tempoLeituraMs = 300;
    EXPECT_THROW(ClienteRedmine(c, ChaveAnalista).projetos(), HttpError);

    c.urlRedmine = QStringLiteral("http://127.0.0.1:1/");
    EXPECT_THROW(ClienteRedmine(c, ChaveAnalista).projetos(), HttpError);
    c.urlRedmine.clear();
    EXPECT_EQ(mensagem([&] { ClienteRedmine(c, ChaveAnalista).projetos(); }),
              "Endereço não configurado (Parametros.ini, [REDMINE] URL).");
}

// Whatever way a request with the personal key fails, the text shown carries the address without the key; an error
// page comes as its first two lines.
TEST(ClienteRedmine, FalhasNaoMostramAChave)
{
    HttpTestServer pagina;
    pagina.setResponse(QStringLiteral("/projects.json"),
                       {500,
                        "<!DOCTYPE html>\n<html><head><title>Erro interno</title><style>p{}</style></head>\n<body>"
                        "<p>Falha no banco</p>\n<p>chave " + ChaveAnalista.toLatin1() + "</p>\n"
                        + QByteArray(200000, 'x') + "</body></html>",
                        "text/html"});
    HttpTestServer mudo;
    mudo.setResponse(QStringLiteral("/projects.json"), {200, "{}", "application/json", 60000});

    ConfiguracaoRedmine real = configuracao();
    ConfiguracaoRedmine comPagina = real;
    comPagina.urlRedmine = pagina.baseUrl() + QLatin1Char('/');
    ConfiguracaoRedmine mudoCurto = real;
    mudoCurto.urlRedmine = mudo.baseUrl() + QLatin1Char('/');
    mudoCurto.tempoLeituraMs = 300;
    ConfiguracaoRedmine fora = real;
    fora.urlRedmine = QStringLiteral("http://127.0.0.1:1/");

    struct Caso { const char* nome; ConfiguracaoRedmine configuracao; std::function<void(const ClienteRedmine&)> pedido; };
    const Caso casos[] = {
        {"404 do tracker", real, [](const ClienteRedmine& c) { c.tiposProjeto(999); }},
        {"página de erro", comPagina, [](const ClienteRedmine& c) { c.projetos(); }},
        {"servidor mudo", mudoCurto, [](const ClienteRedmine& c) { c.projetos(); }},
        {"fora do ar", fora, [](const ClienteRedmine& c) { c.projetos(); }},
    };
    for (const Caso& caso : casos) {
        const std::string texto = mensagem([&] { caso.pedido(ClienteRedmine(caso.configuracao, ChaveAnalista)); });
        EXPECT_EQ(texto.find(ChaveAnalista.toStdString()), std::string::npos) << caso.nome << ": " << texto;
        EXPECT_EQ(texto.find("a5a5a5"), std::string::npos) << caso.nome << ": " << texto;
        EXPECT_NE(texto, "(nada lançado)") << caso.nome;
    }
    EXPECT_EQ(mensagem([&] { ClienteRedmine(comPagina, ChaveAnalista).projetos(); }),
              "Erro na Requisição - Projetos\rHTTP 500 Erro interno\rFalha no banco");
}
