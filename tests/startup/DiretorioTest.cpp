/*
 * Tests the directory client. It covers host and port parsing, the database kind letters, the
 * scrambled and zlib-compressed body format, JSON parsing into companies and databases, database
 * lookup, and RefreshDatabases against a local HTTP server. A body is an 8-byte little-endian
 * header (start position in the key table, then text length) followed by a raw zlib stream.
 * Decoding checks each part and throws EDiretorioError, whose message the tests match by fragment.
 * On any failure, RefreshDatabases empties its companies and keeps the reason in UltimoErro.
 */
#include "startup/Diretorio.h"
#include "startup/DiretorioCodificacao.h"
#include "startup/DiretorioJson.h"
#include "startup/EDiretorioError.h"
#include "startup/ServidorDiretorio.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray cabecalho(qint32 inicio, qint32 tamanho)
{
    // Start position, then text length, both as 32-bit little-endian values, so tests can craft
    // bodies with chosen header fields.
    QByteArray c(8, Qt::Uninitialized);
    qToLittleEndian(inicio, c.data());
    qToLittleEndian(tamanho, c.data() + 4);
    return c;
}

QByteArray zlib(const QByteArray& dados)
{
    // qCompress puts a 4-byte big-endian length before the stream; dropping it leaves the bare
    // zlib data the body format carries.
    return qCompress(dados).mid(4);   // qCompress puts the length before the zlib stream
}

// Returns the EDiretorioError text, or "(sem erro)" when nothing is thrown, so a missing throw
// fails the contains check instead of aborting. Other exceptions propagate.
QString erroDe(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const EDiretorioError& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(sem erro)");
}

TEST(TVekConnection, EnderecoDaPortaEBaseUrl)
{
    const std::tuple<const char*, const char*, int> casos[] = {
        {"servidor", "servidor", 8080}, {"servidor:9090", "servidor", 9090}, {"servidor:abc", "servidor", 8080},
        {"servidor:", "servidor", 8080}, {"10.0.0.5:80:1", "10.0.0.5", 8080},
    };
    for (const auto& [endereco, host, porta] : casos) {
        TVekConnection c;
        c.setHost(QString::fromLatin1(endereco));
        EXPECT_EQ(c.Host(), QString::fromLatin1(host)) << endereco;
        EXPECT_EQ(c.Port(), porta) << endereco;
        EXPECT_EQ(c.BaseUrl(), QStringLiteral("http://%1:%2").arg(QString::fromLatin1(host)).arg(porta));
    }
}

TEST(TDatabaseKind, LetraExataOuDkG)
{
    // Only the exact uppercase single letters map to their kind. Lowercase, empty, two letters or
    // an unknown letter all give dkG.
    const std::pair<const char*, TDatabaseKind> casos[] = {
        {"G", dkG}, {"A", dkA}, {"O", dkO}, {"C", dkC}, {"F", dkF}, {"X", dkX},
        {"g", dkG}, {"c", dkG}, {"", dkG},  {"CC", dkG}, {"Z", dkG},
    };
    for (const auto& [letra, tipo] : casos)
        EXPECT_EQ(tipoDoBanco(QString::fromLatin1(letra)), tipo) << letra;
}

TEST(DecodificarDiretorio, FormatoFixadoDaTabelaDeChaves)
{
    // Made once by codificarDiretorio: a change of the key table or of the layout breaks every site's files.
    const QByteArray corpo = QByteArray::fromHex("fa0f00002700000078da012700d8ffb64fbef12b7ccfc7935155e8cba9ddb54b06f9443d10e7dfeb9d31f10451ae77df964dc60e41e8bf5e159d");
    EXPECT_EQ(decodificarDiretorio(corpo), QByteArray(R"([{"codigo":1,"nome":"Sé","bancos":[]}])"));
}

TEST(DecodificarDiretorio, IdaEVoltaComAChaveDandoAVolta)
{
    QByteArray texto;
    // 5000 bytes is more than the table's 4096 positions, so the key wraps around. From start
    // 4095, the second byte already uses position 0.
    for (int i = 0; i < 5000; ++i)
        texto += char('a' + i % 26);
    for (const int inicio : {0, 1, 4000, 4095}) {
        const QByteArray corpo = codificarDiretorio(texto, inicio);
        EXPECT_EQ(qFromLittleEndian<qint32>(corpo.constData()), inicio);
        EXPECT_EQ(qFromLittleEndian<qint32>(corpo.constData() + 4), texto.size());
        EXPECT_EQ(decodificarDiretorio(corpo), texto) << inicio;
    }
    // Only the first L inflated bytes count; L of 0 or less is the empty text.
    const QByteArray corpo = codificarDiretorio("abcdef", 7);
    const QByteArray fluxo = corpo.mid(8);
    // The stream inflates to "abcdef", but a header length of 3 keeps only "abc".
    EXPECT_EQ(decodificarDiretorio(cabecalho(7, 3) + fluxo), QByteArray("abc"));
    EXPECT_EQ(decodificarDiretorio(cabecalho(7, 0) + fluxo), QByteArray());
    EXPECT_EQ(decodificarDiretorio(cabecalho(7, -5) + fluxo), QByteArray());
}

TEST(DecodificarDiretorio, CorposQueNaoSeDecodificam)
{
    const QByteArray valido = codificarDiretorio("[]", 10);
    const QByteArray fluxo = valido.mid(8);
    // Start positions outside 0 to 4095 are refused. So are a length above the inflated size or
    // the limit, a cut or non-zlib stream, a byte after the stream, and inflated output over the
    // limit even when the header length is small.
    const std::pair<QByteArray, const char*> casos[] = {
        {QByteArray(7, 0), "menos que o cabeçalho"},
        {cabecalho(-1, 2) + fluxo, "Posição inicial -1 fora da tabela"},
        {cabecalho(4096, 2) + fluxo, "Posição inicial 4096 fora da tabela"},
        {cabecalho(10, 3) + fluxo, "maior que o descomprimido"},
        {cabecalho(10, kLimiteTextoDiretorio + 1) + fluxo, "passa do limite"},
        {cabecalho(10, 2) + fluxo.left(fluxo.size() - 3), "truncado"},
        {cabecalho(10, 2), "truncado"},
        {cabecalho(10, 2) + "isto não é zlib", "inválido"},
        {valido + "x", "depois do fim"},
        {cabecalho(0, 10) + zlib(QByteArray(kLimiteTextoDiretorio + 1, '\0')), "descomprimido passa de"},
    };
    for (const auto& caso : casos) {
        const QString erro = erroDe([&] { decodificarDiretorio(caso.first); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.second))) << caso.second << ": " << erro.toStdString();
    }
    // Encoding refuses a start outside the table as well.
    EXPECT_TRUE(erroDe([] { codificarDiretorio("[]", 4096); }).contains("fora da tabela"));
}

TEST(LerEmpresasDiretorio, EmpresasEBancosNaOrdemDoServidor)
{
    // The expected names, passwords and kinds follow from the helper-built JSON. Companies and
    // their databases keep the server's order.
    const TInfoList empresas = lerEmpresasDiretorio(listaJson({
        empresaJson(7, {bancoJson(1, "G", "srv:/a.fdb", "Matriz"), bancoJson(2, "C", "srv:/cat.fdb", "Catálogo", 1)}),
        empresaJson(8, {}),
    }));
    ASSERT_EQ(empresas.size(), 2u);
    const TCompanyInfo& primeira = *empresas[0];
    EXPECT_EQ(primeira.Code, 7);
    EXPECT_EQ(primeira.Name, QStringLiteral("Empresa 7"));
    ASSERT_EQ(primeira.Databases.size(), 2u);
    const TDatabaseInfo& catalogo = primeira.Databases[1];
    EXPECT_EQ(catalogo.Id, 2);
    EXPECT_EQ(catalogo.Host, QStringLiteral("srv:/cat.fdb"));
    EXPECT_EQ(catalogo.Password, QStringLiteral("senha2"));
    EXPECT_EQ(catalogo.Kind, dkC);
    EXPECT_EQ(catalogo.Description, QStringLiteral("Catálogo"));
    EXPECT_EQ(catalogo.Parent, 1);
    // Each database points back to the company that holds it.
    EXPECT_EQ(catalogo.Company, &primeira);
    EXPECT_TRUE(empresas[1]->Databases.empty());   // a company without databases stays
}

TEST(LerEmpresasDiretorio, ChaveAusenteOuDeOutroTipo)
{
    const QByteArray banco = bancoJson(1, "G", "h", "d");
    // Each case pairs JSON with the message fragment, which names the key and the company or
    // database number.
    const std::pair<QByteArray, const char*> casos[] = {
        {"[{", "não é JSON válido"},
        {"{}", "não é uma lista JSON"},
        {"[1]", "a empresa 1 não é um objeto JSON"},
        {R"([{"codigo":1,"bancos":[]}])", "Falta a chave \"nome\" na empresa 1"},
        {R"([{"codigo":"1","nome":"n","bancos":[]}])", "\"codigo\" da empresa 1 não é um número inteiro"},
        {R"([{"codigo":1.5,"nome":"n","bancos":[]}])", "\"codigo\" da empresa 1 não é um número inteiro"},
        {R"([{"codigo":1,"nome":"n","bancos":{}}])", "\"bancos\" da empresa 1 não é uma lista"},
        {R"([{"codigo":1,"nome":"n","bancos":[)" + banco + R"(,{"id":2}]}])",
         "Falta a chave \"host\" no banco 2 da empresa 1"},
        {R"([{"codigo":1,"nome":"n","bancos":[)" + QByteArray(banco).replace("\"G\"", "7") + "]}]",
         "\"type\" do banco 1 da empresa 1 não é um texto"},
        {R"([{"codigo":1,"nome":"n","bancos":[)" + QByteArray(banco).replace("\"parent\":0", "\"parent\":null")
             + "]}]",
         "\"parent\" do banco 1 da empresa 1 não é um número inteiro"},
    };
    for (const auto& caso : casos) {
        const QString erro = erroDe([&] { lerEmpresasDiretorio(caso.first); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.second))) << caso.first.toStdString() << " -> " << erro.toStdString();
    }
}

TEST(TVekConnection, ProcurarBancosPorTipoEPaiComAlargamento)
{
    TCompanyInfo empresa;
    // Each entry is an id, a kind and a parent.
    const std::tuple<int, TDatabaseKind, int> entradas[] = {{1, dkG, 0}, {2, dkC, 1}, {3, dkC, 0}, {4, dkG, 9}};
    for (const auto& [id, tipo, pai] : entradas)
        empresa.Databases.push_back(TDatabaseInfo{id, {}, {}, tipo, {}, pai, &empresa});
    const auto ids = [](const QList<const TDatabaseInfo*>& lista) {
        QList<int> r;
        for (const TDatabaseInfo* b : lista)
            r << b->Id;
        return r;
    };
    // Searching dkG with parent 0 returns databases 1 and 4, even though 4's parent is 9. Parent
    // -1 takes every dkC, while parent 1 keeps only database 2.
    EXPECT_EQ(ids(TVekConnection::FindDatabases(empresa, dkG, 0)), (QList<int>{1, 4}));
    EXPECT_EQ(ids(TVekConnection::FindDatabases(empresa, dkC, -1)), (QList<int>{2, 3}));
    EXPECT_EQ(ids(TVekConnection::FindDatabases(empresa, dkC, 1)), (QList<int>{2}));
    // With no dkC under parent 5, the result is null unless widening is allowed, which then gives
    // the first dkC (id 2). Widening cannot produce a kind that is absent.
    EXPECT_EQ(TVekConnection::FindDatabase(empresa, dkC, 5, false), nullptr);
    EXPECT_EQ(TVekConnection::FindDatabase(empresa, dkC, 5, true)->Id, 2);
    EXPECT_EQ(TVekConnection::FindDatabase(empresa, dkX, 0, true), nullptr);
}

TEST(TVekConnection, RefreshPeloServidorComAutenticacao)
{
    ServidorDiretorio servidor;
    servidor.servir(listaJson({empresaJson(1, {bancoJson(1, "G", "srv:/a.fdb", "A")}), empresaJson(2, {})}), 321);
    TVekConnection c;
    c.setHost(servidor.endereco());
    c.RefreshDatabases();
    EXPECT_EQ(c.UltimoErro(), QString());
    ASSERT_EQ(c.CompanyCount(), 2);
    EXPECT_EQ(c.Company(0).Databases.at(0).Host, QStringLiteral("srv:/a.fdb"));
    // The first recorded request must be a GET to the ListDatabases path.
    const HttpTestServer::Received pedido = servidor.received().value(0);
    EXPECT_EQ(pedido.method, QByteArray("GET"));
    EXPECT_EQ(pedido.path, QByteArray("/services/rest/TAccessMethods/ListDatabases"));

    // Without scrambling the body is the text.
    servidor.servirCorpo(listaJson({empresaJson(3, {})}));
    // With Encrypt off, the client reads the served body as plain JSON.
    c.Encrypt = false;
    c.RefreshDatabases();
    ASSERT_EQ(c.CompanyCount(), 1);
    EXPECT_EQ(c.Company(0).Code, 3);
}

TEST(TVekConnection, CadaFalhaEsvaziaAsEmpresasEDizPorque)
{
    const QByteArray bom = listaJson({empresaJson(1, {bancoJson(1, "G", "h", "d")})});
    const QByteArray corpoBom = codificarDiretorio(bom, 0);
    int portaFechada = 0;
    {
        // Opening and closing a server yields a port that nothing listens on afterwards.
        HttpTestServer parado;
        portaFechada = parado.port();
    }
    struct Caso
    {
        const char* nome;
        std::function<void(ServidorDiretorio&)> preparar;
        const char* motivo;
    };
    const Caso casos[] = {
        {"senha errada", [](ServidorDiretorio& s) { s.requireBasicAuth("vek", "outra"); }, "HTTP 401"},
        {"erro do servidor", [](ServidorDiretorio& s) { s.servirCorpo("falhou", 500); }, "HTTP 500"},
        {"lixo", [](ServidorDiretorio& s) { s.servirCorpo("<html>lixo</html>"); }, "fora da tabela"},
        {"zlib truncado", [&](ServidorDiretorio& s) { s.servirCorpo(corpoBom.chopped(4)); }, "truncado"},
        {"JSON ruim", [](ServidorDiretorio& s) { s.servir("[{\"codigo\":"); }, "não é JSON"},
        {"chave ausente", [](ServidorDiretorio& s) { s.servir(R"([{"codigo":1,"nome":"n"}])"); }, "Falta a chave"},
        {"tipo errado", [](ServidorDiretorio& s) { s.servir(R"([{"codigo":"1","nome":"n","bancos":[]}])"); },
         "não é um número inteiro"},
        {"bancos não lista", [](ServidorDiretorio& s) { s.servir(R"([{"codigo":1,"nome":"n","bancos":7}])"); },
         "não é uma lista"},
    };
    for (const Caso& caso : casos) {
        ServidorDiretorio servidor;
        servidor.servirCorpo(corpoBom);
        TVekConnection c;
        c.setHost(servidor.endereco());
        c.RefreshDatabases();
        // The first refresh must fill the list, so the check after the failure proves it was
        // emptied.
        ASSERT_EQ(c.CompanyCount(), 1) << caso.nome;
        caso.preparar(servidor);
        c.RefreshDatabases();
        // After each failure, the company list is empty again and UltimoErro holds the reason.
        EXPECT_EQ(c.CompanyCount(), 0) << caso.nome;
        EXPECT_TRUE(c.UltimoErro().contains(QString::fromUtf8(caso.motivo)))
            << caso.nome << ": " << c.UltimoErro().toStdString();
    }
    TVekConnection recusado;
    recusado.setHost(QStringLiteral("127.0.0.1:%1").arg(portaFechada));
    recusado.RefreshDatabases();
    EXPECT_EQ(recusado.CompanyCount(), 0);
    EXPECT_TRUE(recusado.UltimoErro().contains(QStringLiteral("Falha na comunicação"))) << recusado.UltimoErro().toStdString();
}

TEST(TVekConnection, ServidorQueParaPassaDosCincoSegundos)
{
    ServidorDiretorio servidor;
    // The server delays its answer past the client's 5000 ms limit.
    servidor.servirCorpo(codificarDiretorio("[]", 0), 200, 20000);   // woken when the server stops
    TVekConnection c;
    c.setHost(servidor.endereco());
    c.RefreshDatabases();
    EXPECT_EQ(c.CompanyCount(), 0);
    EXPECT_TRUE(c.UltimoErro().contains(QStringLiteral("5000 ms sem responder"))) << c.UltimoErro().toStdString();
}

} // namespace
