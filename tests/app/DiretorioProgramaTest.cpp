// The station started against a directory server on 127.0.0.1 that serves what `varnek --codificar-diretorio`
// made, as a site runs it.
#include "startup/ServidorDiretorio.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

struct Execucao
{
    int codigo = -1;
    QByteArray saida, erros;
};

// Runs the built program with VARNEK_DIR set to `pasta` when one is given, and collects its exit
// code and both output streams.
Execucao executar(const QStringList& argumentos, const QString& pasta = {}, const QByteArray& entrada = {})
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!pasta.isEmpty())
        ambiente.insert("VARNEK_DIR", pasta);
    processo.setProcessEnvironment(ambiente);
    processo.start(programa(), argumentos);
    processo.write(entrada);
    // Closing standard input gives a replay from "-" the end of its scans, so the process finishes
    // instead of waiting.
    processo.closeWriteChannel();
    EXPECT_TRUE(processo.waitForFinished(60000)) << argumentos.join(' ').toStdString();
    return {processo.exitCode(), processo.readAllStandardOutput(), processo.readAllStandardError()};
}

class DiretorioPrograma : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(executar({"--criar-demo", pasta.path()}).codigo, 0);
        // The directory names the demo database; the file's own path points nowhere.
        QFile json(pasta.filePath("empresas.json"));
        ASSERT_TRUE(json.open(QIODevice::WriteOnly));
        // The directory lists one company with one database, named by the demo file's absolute
        // path.
        json.write(listaJson({empresaJson(1, {bancoJson(1, "G", qPrintable(pasta.filePath("bdados/demo.fdb")), "Demo")})}));
        json.close();
        QFile ini(pasta.filePath("Parametros.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadWrite));
        // The ini file alone now points to a missing file, so a run that reaches the demo data
        // proves the database came from the directory. The file is then truncated and rewritten
        // with a [VEKSERVER] section naming the local server.
        const QByteArray texto = ini.readAll().replace("\nDB=MONO:demo.fdb", "\nDB=MONO:nao-existe.fdb");
        ini.resize(0);
        ini.write(texto + "\n[VEKSERVER]\nHOST=" + servidor.endereco().toUtf8() + "\n");
    }

    QTemporaryDir pasta;
    ServidorDiretorio servidor;
};

TEST_F(DiretorioPrograma, EstacaoAbreOBancoQueODiretorioCodificadoNomeia)
{
    const Execucao codificar = executar({"--codificar-diretorio", pasta.filePath("empresas.json"), "777"});
    ASSERT_EQ(codificar.codigo, 0) << codificar.erros.toStdString();
    // The encoder's standard output becomes the body the server answers with.
    servidor.servirCorpo(codificar.saida);

    const Execucao replay = executar({"--replay", "-"}, pasta.path(), "BR000000003BR\n");
    EXPECT_EQ(replay.codigo, 0) << replay.erros.toStdString();
    // This refusal can only come from the demo data, so the database was opened. The request count
    // shows the directory was asked exactly once.
    EXPECT_EQ(replay.saida, QByteArray("ERRO: Pedido 000103 ainda não foi faturado\n")) << replay.erros.toStdString();
    EXPECT_EQ(servidor.received().size(), 1);
}

TEST_F(DiretorioPrograma, CredenciaisRecusadasEncerramComUmEDizemPorque)
{
    servidor.servir("[]");
    // The server demands credentials that the station's request does not match, so it answers 401.
    // The station must exit with 1, print no banner and give the HTTP status in its error.
    servidor.requireBasicAuth("vek", "outra");
    const Execucao replay = executar({"--replay", "-"}, pasta.path(), "BR000000003BR\n");
    EXPECT_EQ(replay.codigo, 1);
    EXPECT_EQ(replay.saida, QByteArray());
    EXPECT_TRUE(replay.erros.contains("Falha ao conectar.: ")) << replay.erros.toStdString();
    EXPECT_TRUE(replay.erros.contains("HTTP 401")) << replay.erros.toStdString();
}

TEST(CodificarDiretorio, RecusaOQueAEstacaoRecusaria)
{
    QTemporaryDir pasta;
    QFile json(pasta.filePath("x.json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"([{"codigo":1,"nome":"n"}])");
    json.close();
    // Each case pairs the arguments with text the error must contain: a JSON entry without
    // "bancos", and a file that does not exist.
    const std::pair<QStringList, const char*> casos[] = {
        {{"--codificar-diretorio", json.fileName()}, "Falta a chave \"bancos\""},
        {{"--codificar-diretorio", pasta.filePath("nao-existe.json")}, "nao-existe.json"},
    };
    for (const auto& [argumentos, motivo] : casos) {
        const Execucao r = executar(argumentos);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_EQ(r.saida, QByteArray());
        EXPECT_TRUE(r.erros.contains(motivo)) << r.erros.toStdString();
    }
}

} // namespace
