#pragma once
#include "platform/db/Attachment.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dbscript/SqlScript.h"
#include "support/FirebirdServer.h"

#include <QVariant>
#include <gtest/gtest.h>

// The fixture `Base` with the demo's orders in a fresh database of a private Firebird server: one server for the
// suite (starting it costs seconds), one database per test.
template <typename Base = ::testing::Test>
class DemoNoServidor : public Base
{
protected:
    static void SetUpTestSuite() { servidor = new FirebirdServer; }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }

    void SetUp() override
    {
        banco = servidor->createDatabase(fonte("db/schema.sql"));
        runSqlScriptFile(*Attachment::attach({banco, "SYSDBA", FirebirdServer::SenhaSysdba, 3}), fonte("db/demo.sql"));
    }

    static QString fonte(const char* relativo)
    {
        return qEnvironmentVariable("VARNEK_SOURCE_DIR") + '/' + QLatin1String(relativo);
    }

    // An installation's Parametros.ini naming the server database (CHAVE=1 gives the server's password) and a label
    // port.
    QString parametros(const QString& porta) const
    {
        return QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\nCHAVE=1\n[Paths]\nDB=%1\n"
                              "[ETIQUETAS]\nPORTA_IMPRESSAO=%2\n")
            .arg(banco, porta);
    }

    // The first value of a query on the server database, or a null value when it has no row.
    QVariant consultar(const QString& sql) const
    {
        Connection conexao;
        conexao.settings().params = FirebirdServer::connectionParams(banco);
        Query q(&conexao);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }

    static inline FirebirdServer* servidor = nullptr;
    QString banco;
};
