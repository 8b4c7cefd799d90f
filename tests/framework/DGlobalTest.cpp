// The global data module: the system object built by its creation, the registry, the pictures and the log
// statements on a real embedded database. The failing configuration is tested first: once built, the system object
// lives until the process ends.
#include "framework/DGlobal.h"
#include "framework/ImagensPadrao.h"
#include "platform/db/Connection.h"
#include "startup/InstalacaoTeste.h"
#include "startup/Sistema.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(DmGlobal, SemTipoDeBancoMostraOErroDeixaORegistroVazioEAsFiguras)
{
    // Fails if an earlier test in this process already built the system object.
    ASSERT_FALSE(SistemaCriado());
    InstalacaoTeste inst;
    inst.parametros(QStringLiteral("[Paths]\nDB=x.fdb\n"));
    RecordingMessageBoxes caixas;
    // INI without a [Banco] section: the system is not built and the search registry stays empty,
    // yet the 64 standard pictures load.
    TDmGlobal modulo;
    EXPECT_EQ(caixas.erros, QStringList({QStringLiteral("Banco de dados não configurado no arquivo INI")}));
    EXPECT_FALSE(SistemaCriado());
    EXPECT_TRUE(modulo.ksConfigPesquisa.Itens().isEmpty());
    EXPECT_EQ(modulo.imPadrao.Images.size(), 64);
    // The constructor points the global DmGlobal at the new module.
    EXPECT_EQ(DmGlobal, &modulo);
    EXPECT_EQ(modulo.objectName(), QStringLiteral("DmGlobal"));
}

TEST(DmGlobal, CriacaoConstroiOSistemaERegistraAs59Pesquisas)
{
    InstalacaoTeste inst;
    // A Firebird engine with VersaoFirebird=3 is enough to build the system object.
    inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=x.fdb\n"));
    RecordingMessageBoxes caixas;
    {
        TDmGlobal modulo;
        EXPECT_TRUE(caixas.erros.isEmpty());
        EXPECT_TRUE(SistemaCriado());
        // The connections come later, with the main window: the statements have none.
        EXPECT_EQ(Sistema().Conexao, nullptr);
        EXPECT_EQ(modulo.stpGravarLog.connection(), nullptr);
        EXPECT_EQ(modulo.sqlCampoChavePrimaria.connection(), nullptr);

        const QList<TFormPesquisa>& itens = modulo.ksConfigPesquisa.Itens();
        ASSERT_EQ(itens.size(), 59);
        // The registry is ordered by type: item t has Tipo t, and Localizar(t) returns that very
        // element, not a copy.
        for (int tipo = 0; tipo < 59; ++tipo) {
            EXPECT_EQ(itens[tipo].Tipo, tipo);
            EXPECT_FALSE(itens[tipo].ClasseTela.isEmpty());
            EXPECT_FALSE(itens[tipo].CampoChave.isEmpty());
            EXPECT_EQ(modulo.ksConfigPesquisa.Localizar(tipo), &itens[tipo]);
        }
        // Type 59 is one past the last item, so the lookup gives nullptr.
        EXPECT_EQ(modulo.ksConfigPesquisa.Localizar(59), nullptr);
        EXPECT_EQ(modulo.ksConfigPesquisa.Localizar(8)->CampoChave, QStringLiteral("COD_CL"));   // tpCliente
    }
    EXPECT_EQ(DmGlobal, nullptr);
}

TEST(DmGlobal, InstrucoesDoLogFuncionamNoBanco)
{
    InstalacaoTeste inst;
    inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n"));
    RecordingMessageBoxes caixas;
    TDmGlobal modulo;
    // The database is built after the module, so each statement is given the connection by hand
    // below.
    TempDatabase banco(TempDatabase::schemaScript());
    Connection conexao;
    banco.configure(conexao);

    Query& chave = modulo.sqlCampoChavePrimaria;
    chave.setConnection(&conexao);
    chave.setParam(QStringLiteral("NOME_TABELA"), QStringLiteral("ITENSPVGRADE"));
    chave.open();
    QStringList campos;
    for (chave.first(); !chave.eof(); chave.next())
        campos << chave.value(QStringLiteral("NOME_CAMPO")).toString().trimmed();
    EXPECT_EQ(campos, QStringList({"PEDIDO_IT", "ITEM_IT", "TAM_IT"}));

    Query& log = modulo.stpGravarLog;
    log.setConnection(&conexao);
    const QDateTime quando(QDate(2024, 5, 10), QTime(14, 35, 10));
    const QVariantList valores = {QStringLiteral("42"),   QStringLiteral("CLIENTE"), QStringLiteral("NOME_CL"),
                                  QStringLiteral("ana"),  quando,                    QStringLiteral("Ana"),
                                  QStringLiteral("Ana Souza")};
    const QStringList nomes = {"CHAVE", "ARQ", "CAMPO", "USUARIO", "DATA", "VRANT", "VRATU"};
    // The parameters come in a fixed order that nomes and valores follow index by index.
    EXPECT_EQ(log.paramNames(), nomes);
    for (int i = 0; i < nomes.size(); ++i)
        log.setParam(nomes[i], valores[i]);
    log.execSql();

    Query gravado(&conexao);
    gravado.setSql(QStringLiteral("select CHAVE_LG, ARQ_LG, CAMPO_LG, USUARIO_LG, DATA_LG, VRANT_LG, VRATU_LG "
                                  "from LOG_SISTEMA"));
    gravado.open();
    ASSERT_EQ(gravado.recordCount(), 1);
    // Each column read back equals the value written; DATA round-trips the QDateTime to the
    // second.
    for (int i = 0; i < valores.size(); ++i)
        EXPECT_EQ(gravado.value(i), valores[i]) << nomes[i].toStdString();
}

} // namespace
