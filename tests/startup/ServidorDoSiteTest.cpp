// The site's Firebird server as Parametros.ini names it: the database name reaches the client as written (a port,
// an alias, a path in Windows form), and a server of an older generation (legacy login only, no wire encryption)
// still takes the station's connection. Each case runs a private server of its own.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "startup/InstalacaoTeste.h"
#include "startup/Sistema.h"
#include "support/FirebirdServer.h"

#include <gtest/gtest.h>

namespace {

// The station's system object on a Parametros.ini whose DB is `banco`, with the key of the servers' SYSDBA password.
struct Estacao {
    explicit Estacao(const QString& banco)
    {
        inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\nCHAVE=1\n[Paths]\nDB=%1\n").arg(banco));
        sistema = std::make_unique<TSistema>();
        sistema->CriarConexoes();
        sistema->ConfigurarConexoes();
    }

    // One value of the station's attachment, or the error it got.
    QString consultar(const QString& sql)
    {
        try {
            Query q(sistema->Conexao);
            q.setSql(sql);
            q.open();
            return q.value(0).toString().trimmed();
        } catch (const std::exception& e) {
            return QStringLiteral("ERRO: ") + QString::fromUtf8(e.what());
        }
    }

    InstalacaoTeste inst;
    std::unique_ptr<TSistema> sistema;
};

TEST(ServidorDoSite, ONomeDoBancoChegaAoServidorComoFoiEscrito)
{
    FirebirdServer servidor({{{QStringLiteral("ERP_DADOS"), QStringLiteral("server1.fdb")}}, false});
    const QString arquivo = FirebirdServer::filePath(servidor.createDatabase());
    const QString sobreAPorta = servidor.address() + u':';
    const struct {
        QString banco;
        QString resposta;   // the attached file; a Windows path the server does not have is named in its error
    } casos[] = {
        {sobreAPorta + arquivo, arquivo},
        {sobreAPorta + QStringLiteral("ERP_DADOS"), arquivo},
        {sobreAPorta + QStringLiteral("C:\\ERP\\DADOS.FDB"), QStringLiteral("C:\\ERP\\DADOS.FDB")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco.toStdString());
        Estacao estacao(c.banco);
        EXPECT_EQ(estacao.sistema->CaminhoBanco, c.banco);
        EXPECT_TRUE(estacao.sistema->Conexao->settings().params.contains(QStringLiteral("Database=") + c.banco));
        const QString resposta = estacao.consultar(QStringLiteral("select MON$DATABASE_NAME from MON$DATABASE"));
        if (c.resposta == arquivo)
            EXPECT_EQ(resposta, arquivo);
        else
            EXPECT_TRUE(resposta.startsWith(QStringLiteral("ERRO: ")) && resposta.contains(c.resposta))
                << resposta.toStdString();
    }
}

TEST(ServidorDoSite, ServidorSoComLoginLegadoESemCriptografiaAceitaAEstacao)
{
    FirebirdServer servidor({{}, true});
    const QString banco = servidor.createDatabase();
    Estacao estacao(banco);
    EXPECT_EQ(estacao.consultar(QStringLiteral("select MON$AUTH_METHOD from MON$ATTACHMENTS "
                                               "where MON$ATTACHMENT_ID = current_connection")),
              QStringLiteral("Legacy_Auth"));
    EXPECT_EQ(estacao.consultar(QStringLiteral("select rdb$get_context('SYSTEM', 'WIRE_ENCRYPTED') from rdb$database")),
              QStringLiteral("FALSE"));
    EXPECT_EQ(estacao.consultar(QStringLiteral("select rdb$get_context('SYSTEM', 'CLIENT_ADDRESS') from rdb$database"))
                  .section(u'/', 0, 0),
              QStringLiteral("127.0.0.1"));
}

} // namespace
