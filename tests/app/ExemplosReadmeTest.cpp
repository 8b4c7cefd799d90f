// The Parametros.ini examples of README.md, copied as they are into an installation holding the demo database, give
// a working station. A database on a server ("host/port:/path") is served by a private server with a copy of the
// demo database: only its address and file are put in place of the example's. Qt's warning about a missing runtime
// folder must not come either.
#include "support/FirebirdServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

QStringList exemplosIni()
{
    QFile readme(qEnvironmentVariable("VARNEK_SOURCE_DIR") + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression bloco(QStringLiteral("```ini\\n(.*?)```"), QRegularExpression::DotMatchesEverythingOption);
    QStringList exemplos;
    for (const QRegularExpressionMatch& m : bloco.globalMatch(QString::fromUtf8(readme.readAll())))
        exemplos << m.captured(1);
    return exemplos;
}

QString criarDemo(const QString& pasta)
{
    QProcess criar;
    criar.start(programa(), {"--criar-demo", pasta});
    if (!criar.waitForFinished(120000) || criar.exitCode() != 0)
        return QString::fromUtf8(criar.readAllStandardError());
    return QString();
}

TEST(ExemplosReadme, CadaParametrosIniDoReadmeAbreADemo)
{
    const QStringList exemplos = exemplosIni();
    ASSERT_GE(exemplos.size(), 2) << "README.md sem os exemplos de Parametros.ini";
    QTemporaryDir demo;
    const QString erroDemo = criarDemo(demo.path());
    ASSERT_TRUE(erroDemo.isEmpty()) << erroDemo.toStdString();
    const QString bancoDemo = demo.filePath("bdados/demo.fdb");
    FirebirdServer servidor;

    static const QRegularExpression mono(QStringLiteral("^\\w+=MONO:(\\S+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression remoto(QStringLiteral("^(\\w+=)[^=\\s:;]+(/\\d+)?:(/\\S+)$"),
                                           QRegularExpression::MultilineOption);
    for (QString exemplo : exemplos) {
        SCOPED_TRACE(exemplo.toStdString());
        QTemporaryDir pasta;
        QDir(pasta.path()).mkpath("bdados");
        for (const QRegularExpressionMatch& m : mono.globalMatch(exemplo))
            QFile::copy(bancoDemo, pasta.filePath("bdados/" + m.captured(1)));
        const QString noServidor = pasta.filePath("servidor.fdb");
        for (const QRegularExpressionMatch& m : remoto.globalMatch(exemplo)) {
            QFile::copy(bancoDemo, noServidor);
            exemplo.replace(m.captured(0), m.captured(1) + servidor.databaseAt(noServidor));
        }
        QFile ini(pasta.filePath("Parametros.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(exemplo.toUtf8());
        ini.close();

        QProcess replay;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("VARNEK_DIR", pasta.path());
        ambiente.remove("XDG_RUNTIME_DIR");   // as under a root login without a session
        replay.setProcessEnvironment(ambiente);
        replay.start(programa(), {"--replay", "-"});
        replay.write("BR000000002BR\n");
        replay.closeWriteChannel();
        ASSERT_TRUE(replay.waitForFinished(60000));
        const QString erros = QString::fromUtf8(replay.readAllStandardError());
        EXPECT_EQ(QString::fromUtf8(replay.readAllStandardOutput()),
                  QStringLiteral("ERRO: Pedido 000102 já conferido em 11/12/26 14:35\n"))
            << erros.toStdString();
        EXPECT_FALSE(erros.contains("XDG_RUNTIME_DIR")) << erros.toStdString();
    }
}

} // namespace
