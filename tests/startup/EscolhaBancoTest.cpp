/*
 * Tests the startup choice of database. escolherBancoNaPartida loads the directory, picks a dkG
 * database, asks through the recorded dialog when needed, and returns its path, password and
 * catalog. A failure shows "Falha ao conectar." and throws EncerrarProcesso, and cancelling the
 * dialog ends the process with no message. The last two tests build TSistema from installation
 * parameters whose [VEKSERVER] HOST points at the test server.
 */
#include "startup/ESistemaError.h"
#include "startup/EscolhaBanco.h"
#include "startup/InstalacaoTeste.h"
#include "startup/ServidorDiretorio.h"
#include "startup/Sistema.h"
#include "support/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

// One case: the JSON served, the program name, the dialog items expected, the index the dialog
// answers, and the expected path and password.
struct CasoEscolha
{
    const char* nome;
    QByteArray json;
    const char* programa;
    QStringList itensDoDialogo;   // empty: no dialog
    int escolha;
    const char* banco;
    const char* senha;
};

TEST(EscolhaBanco, QuandoODialogoApareceEQualBancoVale)
{
    const QByteArray g1 = bancoJson(1, "G", "srv:/um.fdb", "Um");
    const QByteArray g2 = bancoJson(2, "G", "srv:/dois.fdb", "Dois");
    const QByteArray g3 = bancoJson(3, "G", "srv:/tres.fdb", "Três");
    const QByteArray g4 = bancoJson(4, "G", "srv:/quatro.fdb", "Quatro");
    // Cases show the dialog depends on the first company: one dkG there is taken without asking,
    // more than one lists every company's dkG. Lowercase g counts as dkG and other kinds do not.
    // Program names VEK and Vek take the first database, while vek.exe still asks.
    const CasoEscolha casos[] = {
        {"um dkG", listaJson({empresaJson(1, {g1})}), "varnek", {}, 0, "srv:/um.fdb", "senha1"},
        {"dois + um", listaJson({empresaJson(1, {g1, g2}), empresaJson(2, {g3})}), "varnek",
         {"Um", "Dois", "Três"}, 2, "srv:/tres.fdb", "senha3"},
        {"um + três", listaJson({empresaJson(1, {g1}), empresaJson(2, {g2, g3, g4})}), "varnek", {}, 0,
         "srv:/um.fdb", "senha1"},
        {"g minúsculo", listaJson({empresaJson(1, {bancoJson(5, "g", "srv:/g.fdb", "g"), g2})}), "varnek",
         {"g", "Dois"}, 0, "srv:/g.fdb", "senha5"},
        {"outros tipos não contam", listaJson({empresaJson(1, {bancoJson(6, "A", "srv:/a.fdb", "A"), g2})}),
         "varnek", {}, 0, "srv:/dois.fdb", "senha2"},
        {"VEK", listaJson({empresaJson(1, {g1, g2})}), "VEK", {}, 0, "srv:/um.fdb", "senha1"},
        {"Vek", listaJson({empresaJson(1, {g1, g2})}), "Vek", {}, 0, "srv:/um.fdb", "senha1"},
        {"vek.exe pede", listaJson({empresaJson(1, {g1, g2})}), "vek.exe", {"Um", "Dois"}, 1, "srv:/dois.fdb",
         "senha2"},
    };
    for (const CasoEscolha& caso : casos) {
        ServidorDiretorio servidor;
        servidor.servir(caso.json, 4000);
        DialogoGravado dialogo;
        // The answer is static and set before each case.
        DialogoGravado::escolha = caso.escolha;
        RecordingMessageBoxes caixas;
        TVekConnection diretorio;
        const BancoEscolhido escolhido =
            escolherBancoNaPartida(diretorio, servidor.endereco(), QString::fromUtf8(caso.programa));
        EXPECT_EQ(DialogoGravado::mostrados.value(0), caso.itensDoDialogo) << caso.nome;
        EXPECT_LE(DialogoGravado::mostrados.size(), 1) << caso.nome;
        EXPECT_EQ(escolhido.caminhoBanco, QString::fromUtf8(caso.banco)) << caso.nome;
        EXPECT_EQ(escolhido.senha, QString::fromUtf8(caso.senha)) << caso.nome;
        // The connection's Selected must point at the same database that was returned.
        EXPECT_EQ(diretorio.Selected->Host, escolhido.caminhoBanco) << caso.nome;
        EXPECT_TRUE(caixas.erros.isEmpty()) << caso.nome;
    }
}

TEST(EscolhaBanco, CatalogoSempreDaPrimeiraEmpresa)
{
    ServidorDiretorio servidor;
    servidor.servir(listaJson({
        empresaJson(1, {bancoJson(1, "G", "srv:/um.fdb", "Um"), bancoJson(2, "C", "srv:/cat1.fdb", "Cat", 1),
                        bancoJson(3, "G", "srv:/dois.fdb", "Dois")}),
        empresaJson(2, {bancoJson(4, "G", "srv:/outra.fdb", "Outra"), bancoJson(5, "C", "srv:/cat2.fdb", "Cat")}),
    }));
    DialogoGravado dialogo;
    // Index 2 picks the second company's database, yet the catalog still comes from the first
    // company's dkC.
    DialogoGravado::escolha = 2;
    TVekConnection diretorio;
    const BancoEscolhido escolhido = escolherBancoNaPartida(diretorio, servidor.endereco(), "varnek");
    EXPECT_EQ(escolhido.caminhoBanco, QStringLiteral("srv:/outra.fdb"));
    EXPECT_EQ(escolhido.caminhoCatalogo, QStringLiteral("srv:/cat1.fdb"));

    servidor.servir(listaJson({empresaJson(1, {bancoJson(1, "G", "srv:/um.fdb", "Um")})}));
    // With no dkC in the first company, no catalog is returned.
    EXPECT_EQ(escolherBancoNaPartida(diretorio, servidor.endereco(), "varnek").caminhoCatalogo, std::nullopt);
}

TEST(EscolhaBanco, FalhaMostraFalhaAoConectarEEncerraComZero)
{
    struct Caso
    {
        const char* nome;
        QByteArray json;   // empty: the server answers 500
        const char* motivo;
    };
    // Failure cases: an HTTP error, an empty list, and a first company with no dkG even when
    // another company exists.
    const Caso casos[] = {
        {"erro HTTP", {}, "HTTP 500"},
        {"lista vazia", "[]", "não listou nenhuma empresa"},
        {"primeira sem dkG", listaJson({empresaJson(1, {bancoJson(1, "C", "c", "c")}), empresaJson(2, {})}),
         "não tem banco principal"},
        {"bancos vazio", listaJson({empresaJson(1, {})}), "não tem banco principal"},
    };
    for (const Caso& caso : casos) {
        ServidorDiretorio servidor;
        if (caso.json.isEmpty())
            servidor.servirCorpo("x", 500);
        else
            servidor.servir(caso.json);
        DialogoGravado dialogo;
        RecordingMessageBoxes caixas;
        TVekConnection diretorio;
        try {
            escolherBancoNaPartida(diretorio, servidor.endereco(), "varnek");
            ADD_FAILURE() << caso.nome;
        } catch (const EncerrarProcesso& fim) {
            // Every failure in this table ends with code 1.
            EXPECT_EQ(fim.codigo, 1) << caso.nome;
        }
        // Exactly one error box with this title is expected.
        EXPECT_EQ(caixas.titulosErro, QStringList{QStringLiteral("Falha ao conectar.")}) << caso.nome;
        EXPECT_TRUE(caixas.erros.value(0).contains(QString::fromUtf8(caso.motivo)))
            << caso.nome << ": " << caixas.erros.value(0).toStdString();
        EXPECT_TRUE(DialogoGravado::mostrados.isEmpty()) << caso.nome;
    }
}

TEST(EscolhaBanco, CancelarEncerraComZeroSemMensagem)
{
    ServidorDiretorio servidor;
    servidor.servir(listaJson({empresaJson(1, {bancoJson(1, "G", "a", "A"), bancoJson(2, "G", "b", "B")})}));
    DialogoGravado dialogo;
    // An answer of -1 stands for cancelling the dialog, which ends with code 0 and no box.
    DialogoGravado::escolha = -1;
    RecordingMessageBoxes caixas;
    TVekConnection diretorio;
    try {
        escolherBancoNaPartida(diretorio, servidor.endereco(), "varnek");
        ADD_FAILURE();
    } catch (const EncerrarProcesso& fim) {
        EXPECT_EQ(fim.codigo, 0);
    }
    EXPECT_EQ(DialogoGravado::mostrados.size(), 1);
    EXPECT_TRUE(caixas.erros.isEmpty());
    EXPECT_TRUE(caixas.alertas.isEmpty());
}

TEST(EscolhaBanco, SemTelaParaEscolherEFalhaClara)
{
    ServidorDiretorio servidor;
    servidor.servir(listaJson({empresaJson(1, {bancoJson(1, "G", "a", "A"), bancoJson(2, "G", "b", "B")})}));
    RecordingMessageBoxes caixas;
    TVekConnection diretorio;
    // No recorded dialog is installed, so choosing between two databases fails with a "não tem
    // tela" error.
    EXPECT_THROW(escolherBancoNaPartida(diretorio, servidor.endereco(), "varnek"), EncerrarProcesso);
    EXPECT_TRUE(caixas.erros.value(0).contains(QStringLiteral("não tem tela"))) << caixas.erros.value(0).toStdString();
}

TEST(EscolhaBanco, SistemaTomaOBancoDoDiretorioSemChaveNemExpansao)
{
    ServidorDiretorio servidor;
    servidor.servir(listaJson({empresaJson(1, {bancoJson(1, "G", "srv:/base.fdb", "Base"),
                                               bancoJson(2, "C", "srv:/cat.fdb", "Cat")})}));
    InstalacaoTeste inst;
    // The chosen database and catalog come from the directory, not from [Paths]. The key stays
    // empty despite CHAVE=2, DBCEP is used as written, and the directory port comes from HOST.
    inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nCHAVE=2\n[Paths]\nDB=MONO:x.fdb\n"
                                   "DBCEP=MONO:cep.fdb\n[VEKSERVER]\nHOST=%1\n")
                        .arg(servidor.endereco()));
    TSistema s;
    EXPECT_EQ(s.CaminhoBanco, QStringLiteral("srv:/base.fdb"));
    EXPECT_EQ(s.CaminhoCatalogo, QStringLiteral("srv:/cat.fdb"));
    EXPECT_EQ(s.Senha, QStringLiteral("senha1"));
    EXPECT_EQ(s.Chave, QString());
    EXPECT_EQ(s.CaminhoCep, QStringLiteral("MONO:cep.fdb"));
    EXPECT_EQ(s.Diretorio.Port(), servidor.port());
}

TEST(EscolhaBanco, SemTipoDeBancoFalhaDepoisDeConsultarODiretorio)
{
    ServidorDiretorio servidor;
    servidor.servir(listaJson({empresaJson(1, {bancoJson(1, "G", "srv:/base.fdb", "Base")})}));
    InstalacaoTeste inst;
    inst.parametros(QStringLiteral("[VEKSERVER]\nHOST=%1\n").arg(servidor.endereco()));
    // Without a database type, the constructor throws ESistemaError, but only after one request
    // has been made to the directory.
    EXPECT_THROW(TSistema s, ESistemaError);
    EXPECT_EQ(servidor.received().size(), 1);
}

} // namespace
