/*
 * Checks how the system object reads Parametros.ini from the installation folder and turns it into
 * connection settings. The cases cover a missing file or database kind, text encodings, the key
 * that picks the password, MONO: path expansion, strict integer entries, the build-once global
 * accessor, and which connections each database kind configures. Each case creates its own
 * InstalacaoTeste, so the folder and environment start fresh and are restored afterwards.
 * Construction reads the ini and may throw; CriarConexoes and then ConfigurarConexoes must run
 * before any connection settings are checked. RecordingMessageBoxes captures alerts and error
 * boxes so they can be counted instead of shown.
 */
#include "platform/db/Connection.h"
#include "startup/AcessoModulo.h"
#include "startup/ESistemaError.h"
#include "startup/Sistema.h"
#include "startup/InstalacaoTeste.h"
#include "support/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

// The smallest ini that lets construction succeed; tests append further sections to it.
const char* kBase = "[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n";

// Returns the message of any std::exception the step throws, or an empty string if the step
// returns normally; other exception types pass through.
QString mensagemDe(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

TEST(Sistema, SemArquivoOuSemChaveBancoFalhaComMensagemDoIni)
{
    InstalacaoTeste inst;
    // A missing file and a file without a [Banco] section give the same message.
    EXPECT_EQ(mensagemDe([] { TSistema s; }), QStringLiteral("Banco de dados não configurado no arquivo INI"));
    inst.parametros("[Paths]\nDB=x.fdb\n");
    EXPECT_EQ(mensagemDe([] { TSistema s; }), QStringLiteral("Banco de dados não configurado no arquivo INI"));
}

// Windows editors save Parametros.ini as UTF-16 (with or without a byte order mark) or as UTF-8 with one: each is
// read like the plain file, line ends and accents included; an encoding the station does not read is refused
// naming it, never taken for a file without a database.
TEST(Sistema, ParametrosEmUtf16OuComMarcaDeUtf8SaoLidosOutraCodificacaoRecusada)
{
    // The CRLF line ends and the accented company name check that decoding keeps both intact.
    const QString texto = QStringLiteral("[Banco]\r\nBanco=DevartFireBird\r\nCHAVE=2\r\n"
                                         "[CodigoDaEmpresa]\r\nCodEmpresa=Calçados Sul\r\n");
    // Builds UTF-16 by hand: each QChar becomes two bytes, high byte first for big endian and low
    // byte first for little endian. Every character here fits in one code unit, so no surrogate
    // pairs arise.
    const auto utf16 = [&](QSysInfo::Endian ordem) {
        QByteArray bytes;
        for (const QChar c : texto) {
            const char alto = char(c.unicode() >> 8), baixo = char(c.unicode() & 0xff);
            bytes += ordem == QSysInfo::LittleEndian ? QByteArray{&baixo, 1} + alto : QByteArray{&alto, 1} + baixo;
        }
        return bytes;
    };
    // Every entry must produce the same three values; the ANSI entry is plain Latin-1 with no byte
    // order mark.
    const std::pair<const char*, QByteArray> lidos[] = {
        {"UTF-8 com marca", "\xEF\xBB\xBF" + texto.toUtf8()},
        {"UTF-16LE com marca", "\xFF\xFE" + utf16(QSysInfo::LittleEndian)},
        {"UTF-16BE com marca", "\xFE\xFF" + utf16(QSysInfo::BigEndian)},
        {"UTF-16LE sem marca", utf16(QSysInfo::LittleEndian)},
        {"UTF-16BE sem marca", utf16(QSysInfo::BigEndian)},
        {"ANSI", texto.toLatin1()},
    };
    for (const auto& [nome, bytes] : lidos) {
        InstalacaoTeste inst;
        QFile arquivo(inst.pasta() + QStringLiteral("/Parametros.ini"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
        arquivo.close();
        // A throw becomes a failure tagged with the encoding's name, so the loop still tries the
        // remaining encodings.
        try {
            TSistema s;
            EXPECT_EQ(s.TipoBanco, QStringLiteral("DevartFireBird")) << nome;
            // The password depends on the CHAVE=2 line, so this check shows the key line was
            // parsed correctly in each encoding.
            EXPECT_EQ(s.Senha, QStringLiteral("bolnar51")) << nome;
            EXPECT_EQ(s.CodEmpresa, QStringLiteral("Calçados Sul")) << nome;
        } catch (const std::exception& e) {
            ADD_FAILURE() << nome << ": " << e.what();
        }
    }
    // Each malformed file must be refused with a message that contains both the third element and
    // the file name.
    const std::tuple<const char*, QByteArray, const char*> recusados[] = {
        {"UTF-32LE", QByteArray("\xFF\xFE\x00\x00[\x00\x00\x00", 8), "UTF-32"},
        {"UTF-16 cortado", "\xFF\xFE" + utf16(QSysInfo::LittleEndian) + QByteArray("\x00\xD8", 2), "UTF-16"},
        {"UTF-16 sem marca, byte a menos", utf16(QSysInfo::LittleEndian).chopped(1), "UTF-16"},
        {"UTF-8 com marca e bytes inválidos", "\xEF\xBB\xBF[Banco]\nBanco=\xE7\n", "UTF-8"},
        {"binário", QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00\x00\x00", 12), "bytes nulos"},
    };
    for (const auto& [nome, bytes, trecho] : recusados) {
        InstalacaoTeste inst;
        QFile arquivo(inst.pasta() + QStringLiteral("/Parametros.ini"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
        arquivo.close();
        // If construction wrongly succeeds, the message is empty and both contains checks fail.
        const QString erro = mensagemDe([] { TSistema s; });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(trecho)) && erro.contains(QStringLiteral("Parametros.ini")))
            << nome << ": " << erro.toStdString();
    }
}

TEST(Sistema, BancoVazioConstroiSemConfigurarConexao)
{
    InstalacaoTeste inst;
    // An empty Banco= value lets construction succeed, unlike a missing key; the main connection
    // then stays unconfigured.
    inst.parametros("[Banco]\nBanco=\n");
    TSistema s;
    EXPECT_EQ(s.TipoBanco, QString());
    s.CriarConexoes();
    s.ConfigurarConexoes();
    EXPECT_FALSE(s.Conexao->isConfigured());
}

TEST(Sistema, ChaveEscolheASenhaPorComparacaoExata)
{
    // The key is compared as exact text: "02" and an empty value do not count as 2 but share a
    // separate default, and a missing CHAVE line picks the same password as 1.
    const std::pair<const char*, const char*> casos[] = {
        {"CHAVE=1\n", "plumtreex"}, {"CHAVE=2\n", "bolnar51"}, {"CHAVE=3\n", "TenRab47"}, {"CHAVE=4\n", "loVpeR63"},
        {"CHAVE=02\n", "saQ29Dut"}, {"CHAVE=\n", "saQ29Dut"},  {"", "plumtreex"},
    };
    for (const auto& [linha, senha] : casos) {
        InstalacaoTeste inst;
        inst.parametros(QString::fromLatin1(kBase) + QString::fromLatin1(linha));
        TSistema s;
        EXPECT_EQ(s.Senha, QString::fromLatin1(senha)) << linha;
    }
}

TEST(Sistema, MonoApontaParaBdadosDaInstalacaoNosCaminhosExpandidos)
{
    InstalacaoTeste inst;
    // The [paths] section name is matched regardless of case. The MONO: prefix, in any letter
    // case, is expanded to bdados under the installation folder only for DB and dbcep; other keys
    // keep the text as written. An absent path reads as PATHERROR, and an absent company code
    // reads as a single space.
    inst.parametros(QString::fromLatin1(kBase)
                    + "[paths]\nDB=MONO:dados.fdb\ndbcep=Mono:cep.fdb\nDB_FABRICA=MONO:x.fdb\nDBCons=mono:c.fdb\n"
                      "DB_XML=servidor:/dados/xml.fdb\n");
    TSistema s;
    EXPECT_EQ(s.CaminhoBanco, inst.pasta() + "/bdados/dados.fdb");
    EXPECT_EQ(s.CaminhoCep, inst.pasta() + "/bdados/cep.fdb");
    EXPECT_EQ(s.CaminhoFabrica, QStringLiteral("MONO:x.fdb"));
    EXPECT_EQ(s.CaminhoCons, QStringLiteral("mono:c.fdb"));
    EXPECT_EQ(s.CaminhoXml, QStringLiteral("servidor:/dados/xml.fdb"));
    EXPECT_EQ(s.CaminhoCatalogo, QStringLiteral("PATHERROR"));
    EXPECT_EQ(s.CodEmpresa, QStringLiteral(" "));
}

TEST(Sistema, InteirosEstritosFalhamAntesDoTipoDeBanco)
{
    // Linhas and DiasDeAte must be integers, so non-numeric or empty text stops construction.
    // Dias=INTERRO and CaracteresLinha=80 pass the conversion step and reach the database-kind
    // check.
    const std::pair<const char*, bool> casos[] = {
        {"[OBS]\nLinhas=muitas\n", false}, {"[OBS]\nLinhas=\n", false},      {"[OBS]\nCaracteresLinha=80\n", true},
        {"[Intervalo Dias Dup]\nDias=INTERRO\n", true}, {"[Intervalo Dias Dup]\nDias=7\n", true},
        {"[Intervalo Dias Dup]\nDiasDeAte=sete\n", false},
    };
    for (const auto& [texto, constroi] : casos) {
        InstalacaoTeste inst;
        inst.parametros(QString::fromLatin1(texto)); // no database kind: only a conversion error can come first
        const QString erro = mensagemDe([] { TSistema s; });
        if (constroi)
            EXPECT_EQ(erro, QStringLiteral("Banco de dados não configurado no arquivo INI")) << texto;
        else
            EXPECT_TRUE(erro.contains(QStringLiteral("não é um valor inteiro válido"))) << texto << erro.toStdString();
    }
    InstalacaoTeste inst;
    // DiasDeAte defaults to the text INTERRO, a non-integer Tamanho falls back to 25 instead of
    // failing, and QuitarDups=N reads as false.
    inst.parametros(QString::fromLatin1(kBase) + "[Intervalo Dias Dup]\nDias=7\n[TamanhoGrade]\nTamanho=x\n[AvisoDeb]\nQuitarDups=N\n");
    TSistema s;
    EXPECT_EQ(s.Configuracoes.valor("Intervalo Dias Dup", "Dias"), QVariant(7));
    EXPECT_EQ(s.Configuracoes.valor("Intervalo Dias Dup", "DiasDeAte"), QVariant(QStringLiteral("INTERRO")));
    EXPECT_EQ(s.Configuracoes.valor("TamanhoGrade", "Tamanho"), QVariant(25));
    EXPECT_EQ(s.Configuracoes.valor("AvisoDeb", "QuitarDups"), QVariant(false));
}

TEST(Sistema, AcessorConstroiUmaVezERepeteAposFalha)
{
    InstalacaoTeste inst;
    // A failed build leaves nothing recorded, so the next call to the accessor tries again.
    EXPECT_THROW(Sistema(), ESistemaError);
    EXPECT_FALSE(SistemaCriado());
    // The file name is written in upper case and is still found.
    inst.parametros(QString::fromLatin1(kBase), QStringLiteral("PARAMETROS.INI"));
    TSistema& primeiro = Sistema();
    // Later calls return the same object without building it again.
    EXPECT_EQ(&primeiro, &Sistema());
    EXPECT_TRUE(SistemaCriado());
}

// One row of the kind table: the kind and version written to the ini, the connection name
// expected, and whether an outdated-driver alert should appear.
struct CasoConexao
{
    const char* banco;
    const char* versao;
    const char* nomeConexao; // empty: nothing configured
    bool aviso;
};

TEST(Sistema, ConfigurarConexoesPeloTipoDeBanco)
{
    // The kind's spelling decides the outcome: one kind matches regardless of case while another
    // differs only by case from a kind that configures nothing. Version 2.5, version "3.0", or the
    // 25-suffixed kind select the same alternative connection. The older kinds alert once and
    // still configure.
    const CasoConexao casos[] = {
        {"DevartFireBird", "3", "DevartFirebird", false},    {"devartfirebird", "3", "DevartFirebird", false},
        {"DevartFireBird25", "2.5", "Devart InterBase", false}, {"DevartFireBird", "3.0", "Devart InterBase", false},
        {"FireBird", "3", "FBLocal", true},                  {"InterBase", "3", "IBLocal", true},
        {"Firebird", "3", "", false},                        {"DevartInterBase", "3", "", false},
    };
    for (const CasoConexao& c : casos) {
        InstalacaoTeste inst;
        inst.parametros(QStringLiteral("[Banco]\nBanco=%1\nVersaoFirebird=%2\n[Paths]\nDB=/d/a.fdb\n").arg(c.banco, c.versao));
        RecordingMessageBoxes caixas;
        TSistema s;
        s.CriarConexoes();
        s.ConfigurarConexoes();
        EXPECT_EQ(s.Conexao->settings().connectionName, QString::fromLatin1(c.nomeConexao)) << c.banco;
        // An empty expected name means nothing is configured; when a connection is configured, its
        // Database parameter is the DB path exactly as written.
        EXPECT_EQ(s.Conexao->isConfigured(), *c.nomeConexao != 0) << c.banco;
        EXPECT_EQ(caixas.alertas.size(), c.aviso ? 1 : 0) << c.banco;
        if (*c.nomeConexao)
            EXPECT_EQ(s.Conexao->settings().param(QStringLiteral("Database")), QStringLiteral("/d/a.fdb"));
    }
}

TEST(Sistema, DriverAntigoAvisaEConfiguraSoAsConexoesDele)
{
    InstalacaoTeste inst;
    inst.parametros("[Banco]\nBanco=FireBird\n");
    RecordingMessageBoxes caixas;
    TSistema s;
    s.CriarConexoes();
    s.ConfigurarConexoes();
    ASSERT_EQ(caixas.alertas.size(), 1);
    EXPECT_EQ(caixas.alertas[0], QStringLiteral("A versão da biblioteca de acesso ao banco de dados está desatualizada.\n"
                                                "Solicite ao suporte a atualização de seu sistema para versão DEVART."));
    EXPECT_FALSE(s.ConexaoFabrica->isConfigured());
    EXPECT_FALSE(s.ConexaoXml->isConfigured());
    // These checks read parameters by position, so the order of the settings list matters. The
    // driver name is spelled with different capitalisation on the two connections.
    EXPECT_EQ(s.ConexaoCons->settings().params.at(3), QStringLiteral("DriverName=Interbase"));
    EXPECT_EQ(s.Conexao->settings().params.at(3), QStringLiteral("DriverName=interbase"));
    EXPECT_EQ(s.Conexao->settings().params.at(1), QStringLiteral("CommitRetain= False"));
}

TEST(Sistema, InterBaseComAcessoErradoAvisaUmaVezEContinua)
{
    InstalacaoTeste inst;
    // ACESSO names a missing file: CriarModulos shows exactly one error box and carries on. The
    // login connection still gets dialect 1, but the USER connection stays unconfigured even
    // though a path is given.
    inst.parametros("[Banco]\nBanco=InterBase\n[Paths]\nACESSO=/nao/existe/acesso.fdb\nUSER=/u.fdb\n");
    RecordingMessageBoxes caixas;
    TSistema s;
    s.CriarConexoes();
    s.ConfigurarConexoes();
    s.CriarModulos();
    EXPECT_EQ(caixas.erros.size(), 1);
    EXPECT_EQ(s.dmIbAcesso()->connLogin().settings().param("SQLDialect"), QStringLiteral("1"));
    EXPECT_FALSE(s.dmIbAcesso()->connUser().isConfigured());
}

} // namespace
