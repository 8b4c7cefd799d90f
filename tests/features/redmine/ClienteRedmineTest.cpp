/*
 * These tests cover the tracker client against the support tracker (configuracao(), ChaveAnalista)
 * and against local HttpTestServer instances. They check the user and project lists, login, the
 * text of refused requests, timeouts, unreachable servers and where the personal key travels.
 * Failures are read through mensagem, and most checks use rfind(prefix, 0) == 0, so only the start
 * of each message is pinned: context, a carriage return, then "HTTP" and the status. Anything the
 * tracker appends after that may vary.
 */
#include "features/redmine/ClienteRedmine.h"
#include "features/redmine/RequisicaoRedmine.h"
#include "support/HttpTestServer.h"
#include "support/RedmineTeste.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace redmine_teste;

namespace {

// The ids are kept in the order received, so comparisons with a QList check order as well as
// membership.
QList<int> ids(const QList<ItemRedmine>& itens)
{
    QList<int> r;
    for (const ItemRedmine& i : itens)
        r << i.id;
    return r;
}

// f runs, and the what() text of any std::exception it throws is returned. If nothing is thrown, a
// sentinel text comes back so an expected failure shows up as a mismatch. Exceptions not derived
// from std::exception pass through.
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

// This test relies on the support tracker's data. User 5 is a member of projects 83 and 82,
// project 83 has parent 82, and the types and members come back in the order checked.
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
    // Priorities are checked by position: the second one listed must have id 2 and the name
    // "Normal".
    EXPECT_EQ(prioridades[1].id, 2);
    EXPECT_EQ(prioridades[1].nome, QStringLiteral("Normal"));
}

// The client needs no key to log in. login returns the user's id and personal key, and a wrong
// password throws a message that starts with the fixed text, a carriage return and the HTTP
// status.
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
    // The message names the request ("Tipos do Projeto") before the status, and a ticket search
    // also quotes the number it looked for.
    EXPECT_EQ(mensagem([&] { cliente.tiposProjeto(999); }).rfind("Erro na Requisição - Tipos do Projeto\rHTTP 404", 0),
              0u);
    EXPECT_EQ(mensagem([&] { cliente.ticket(999999); }).rfind("Erro na Requisição - Pesquisa Ticket \"999999\"\r", 0),
              0u);
    // A task without subject: the tracker's own reason follows the status.
    const std::string semTitulo = mensagem([&] {
        cliente.criarIssue(QJsonObject{{QStringLiteral("project_id"), 83}, {QStringLiteral("tracker_id"), 15}});
    });
    // For a 422 the tracker's JSON error body follows the status on the same line.
    EXPECT_EQ(semTitulo.rfind("Erro na Requisição.\rHTTP 422 {\"errors\":[", 0), 0u) << semTitulo;

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("a.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // The tracker refuses the key "0000", so the upload fails with 401, and the message names the
    // file.
    const ClienteRedmine semChave(configuracao(), QStringLiteral("0000"));
    EXPECT_EQ(mensagem([&] { semChave.enviarArquivo(arquivo, QStringLiteral("a.txt")); })
                  .rfind("Erro ao gerar Token do arquivo a.txt\rHTTP 401", 0),
              0u);
}

TEST(ClienteRedmine, TrackerForaDoArTerminaComMensagem)
{
    // A tracker that accepts the connection and never answers: the read limit ends the wait.
    HttpTestServer mudo;
    // The 300 ms read limit set below ends the request long before this server's response would
    // come, so the call throws HttpError instead of blocking.
    mudo.setResponse(QStringLiteral("/projects.json"), {200, "{}", "application/json", 60000});
    ConfiguracaoRedmine c = configuracao();
    c.urlRedmine = mudo.baseUrl() + QLatin1Char('/');
    c.tempoLeituraMs = 300;
    EXPECT_THROW(ClienteRedmine(c, ChaveAnalista).projetos(), HttpError);

    // Nothing listens on port 1 of the loopback address, so the connection fails. An empty URL
    // fails before any request, with a message that names the configuration entry.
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
    // The error page has a title, a style block, two paragraphs (the second holding the key) and
    // 200000 filler bytes. Only the title and the first paragraph reach the message, as the final
    // check shows.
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

    // Each case pairs a client configuration with one request that must fail.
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
        // This requires every case to have failed; otherwise the absence of the key would prove
        // nothing.
        EXPECT_NE(texto, "(nada lançado)") << caso.nome;
    }
    EXPECT_EQ(mensagem([&] { ClienteRedmine(comPagina, ChaveAnalista).projetos(); }),
              "Erro na Requisição - Projetos\rHTTP 500 Erro interno\rFalha no banco");
}

// The personal key travels in the X-Redmine-API-Key header of every request and in no address (server and proxy
// logs keep addresses); a tracker address with a query keeps it after the service's path; an attachment is
// downloaded by the program (never an address with the key handed on), and only from the tracker's own server.
TEST(ClienteRedmine, ChaveSoNoCabecalhoEEnderecoComConsultaMantida)
{
    // The tracker lives under /redmine/, and the configured address adds the query "?cliente=7"
    // after that path.
    HttpTestServer tracker;
    tracker.setResponse(QStringLiteral("/redmine/projects.json"), {200, R"({"projects":[]})", "application/json"});
    tracker.setResponse(QStringLiteral("/redmine/issues.json"), {200, R"({"issues":[{"id":5}]})", "application/json"});
    tracker.setResponse(QStringLiteral("/redmine/uploads.json"), {201, R"({"upload":{"token":"t1"}})", "application/json"});
    tracker.setResponse(QStringLiteral("/redmine/issues/5.json"), {200, R"({"issue":{"id":5}})", "application/json"});
    tracker.setResponse(QStringLiteral("/redmine/attachments/download/1/a.txt"), {200, "conteúdo do anexo", "text/plain"});
    ConfiguracaoRedmine c;
    c.urlRedmine = tracker.baseUrl() + QStringLiteral("/redmine/?cliente=7");
    // A key of 40 'k' characters makes any leak easy to spot as "kkkk" in a request target.
    const QString chave(40, QLatin1Char('k'));
    const ClienteRedmine cliente(c, chave);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("a.txt"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linha de log\n");
    }

    cliente.projetos();
    EXPECT_EQ(cliente.pesquisarTickets({{QStringLiteral("status_id"), QStringLiteral("*")}}), QList<int>({5}));
    EXPECT_EQ(cliente.enviarArquivo(arquivo, QStringLiteral("a.txt")), "t1");
    cliente.ticket(5);
    cliente.atualizarIssue(5, QJsonObject{{QStringLiteral("notes"), QStringLiteral("ok")}});
    QBuffer baixado;
    baixado.open(QIODevice::WriteOnly);
    cliente.baixar(tracker.baseUrl() + QStringLiteral("/redmine/attachments/download/1/a.txt"), baixado);
    EXPECT_EQ(QString::fromUtf8(baixado.data()), "conteúdo do anexo");

    const QList<HttpTestServer::Received> pedidos = tracker.received();
    // There are six requests in call order: projects, issue search, upload, ticket, update and
    // download.
    ASSERT_EQ(pedidos.size(), 6);
    for (const HttpTestServer::Received& p : pedidos) {
        EXPECT_FALSE(p.target.contains("kkkk") || p.target.contains("key=")) << p.target.toStdString();
        EXPECT_EQ(p.headers.value("x-redmine-api-key"), chave.toLatin1()) << p.target.toStdString();
        EXPECT_TRUE(p.path.startsWith("/redmine/")) << p.target.toStdString();
    }
    // The first five carry the configured query; the sixth, the download, goes to the exact
    // address given.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(pedidos[i].target.contains("cliente=7")) << pedidos[i].target.toStdString();
    // The configured query comes first, then the request's own parameters, percent-encoded ("*"
    // becomes %2A).
    EXPECT_EQ(pedidos[1].target, "/redmine/issues.json?cliente=7&status_id=%2A");
    // The upload sends the file's bytes as the raw body and passes the file name in the query.
    EXPECT_EQ(pedidos[2].target, "/redmine/uploads.json?cliente=7&filename=a.txt");
    EXPECT_EQ(pedidos[2].body, "linha de log\n");
    EXPECT_EQ(pedidos[4].method, "PUT");

    // Another server gets no request (the key would go with it), and a file over the limit is not sent at all.
    EXPECT_NE(mensagem([&] {
                  // The port matches, but the host name differs from the tracker's base address,
                  // so this counts as another server and is refused before any request.
                  cliente.baixar(QStringLiteral("http://localhost:%1/redmine/attachments/download/1/a.txt")
                                     .arg(tracker.port()), baixado);
              }).find("não está no servidor de tickets"),
              std::string::npos);
    const QString grande = pasta.filePath(QStringLiteral("grande.log"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is one byte over MaiorArquivoRedmine. It is refused before upload, with a
        // message naming its full path and the limit.
        ASSERT_TRUE(f.resize(MaiorArquivoRedmine + 1));
    }
    EXPECT_EQ(mensagem([&] { cliente.enviarArquivo(grande, QStringLiteral("grande.log")); }),
              ("O arquivo " + grande + " passa de 100 MiB, o limite de um anexo do ticket.").toStdString());
    // The count is still six, so neither refused call reached the server.
    EXPECT_EQ(tracker.received().size(), 6);
}
