/*
 * Checks the text and data rules of the tracker integration with no network. It covers the daily
 * token, attachment file names, the description texts of tasks and tickets, the issue JSON with
 * custom fields and watchers, the search filters and row colours, screenshot scaling, and reading
 * the [REDMINE] settings. Each test gives fixed inputs to a free function or small class and
 * compares the whole output, so a change of order, separator or rounding fails. The settings tests
 * write a Parametros.ini and read it back through IniFile, and the last test covers decoding
 * server replies that are not UTF-8.
 */
#include "features/redmine/AnexosRedmine.h"
#include "features/redmine/ConfiguracaoRedmine.h"
#include "features/redmine/ImagemTela.h"
#include "features/redmine/IssueRedmine.h"
#include "features/redmine/PesquisaTicket.h"
#include "features/redmine/RequisicaoRedmine.h"
#include "features/redmine/TicketLido.h"
#include "features/redmine/TokenIntegracao.h"

#include "platform/ini/IniFile.h"
#include "startup/InstalacaoTeste.h"
#include "support/RecordingMessageBoxes.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QJsonDocument>

#include <gtest/gtest.h>

TEST(TokenIntegracao, Md5DoAnoFinalidadeMesPalavraEDia)
{
    // The digest depends on the date and on both strings: the same day and word with a different
    // second string gives a different value, so the expected digests only hold for this exact
    // date.
    const QDate dia(2026, 3, 5);
    EXPECT_EQ(tokenIntegracao(dia, QStringLiteral("integracao"), QStringLiteral("varnek")),
              QStringLiteral("c555d15bbd7c6bf27f71655951bcfbee"));
    EXPECT_EQ(tokenIntegracao(dia, QStringLiteral("ana@x.com.br"), QStringLiteral("varnek")),
              QStringLiteral("f303ba08e9e4356d829a4e61fb72e53b"));
}

TEST(AnexosRedmine, NomeSemPastaLimpoESemBrancos)
{
    // The cases show how the name is cleaned. The folder is dropped, accented letters become plain
    // ones (ó to o, ç to c), and spaces, including a double space and a tab, are removed while the
    // extension stays.
    const struct { QString caminho, nome; } casos[] = {
        {QStringLiteral("/home/op/Relatório  de Março.pdf"), QStringLiteral("RelatoriodeMarco.pdf")},
        {QStringLiteral("/tmp/a\tb c.png"), QStringLiteral("abc.png")},
        {QStringLiteral("foto.jpg"), QStringLiteral("foto.jpg")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomeArquivoRedmine(c.caminho), c.nome) << c.caminho.toStdString();
}

TEST(AnexosRedmine, CaminhoListadoUmaVez)
{
    // Duplicates are checked on the full path, not on the shown name. The same path twice is
    // refused, but another folder with the same file name is accepted, so nomes() can hold one
    // name twice.
    AnexosRedmine anexos;
    EXPECT_TRUE(anexos.adicionar(QStringLiteral("/tmp/a.png")));
    EXPECT_FALSE(anexos.adicionar(QStringLiteral("/tmp/a.png")));
    EXPECT_TRUE(anexos.adicionar(QStringLiteral("/outra/a.png")));
    EXPECT_EQ(anexos.nomes(), QStringList({QStringLiteral("a.png"), QStringLiteral("a.png")}));
    // referenciaImagem wraps the bare file name in the markdown image syntax that the descriptions
    // end with.
    EXPECT_EQ(referenciaImagem(anexos.anexos()[0].nome), QStringLiteral("![](a.png)"));
}

TEST(DescricaoRedmine, TarefaComTelaBancoEImagem)
{
    // The ampersand in the menu path marks an accelerator and is dropped from the output.
    const OrigemTela origem{QStringLiteral("Varnek.exe/&Conferência"), QStringLiteral("frmConferencia")};
    // The expected text shows how the database line is built. The LOCALHOST host of the path is
    // replaced by the second field, the path after the colon is lowercased, and the server version
    // is cut to its first two parts (3.0.11.33703 becomes 3.0).
    const AmbienteBanco banco{QStringLiteral("LOCALHOST:/Dados/Empresa.FDB"), QStringLiteral("10.0.0.7"),
                              QStringLiteral("1"), QStringLiteral("3.0.11.33703")};
    EXPECT_EQ(descricaoTarefa(origem, banco, QStringLiteral("Texto"), true),
              QStringLiteral("Caminho da Tela: Varnek.exe/Conferência\rFormulário: frmConferencia\r"
                             "Banco Dados: 10.0.0.7:/dados/empresa.fdb Chave: 1 Versão Firebird: 3.0\r\r"
                             "Texto\r\rImagem da Tela:\r![](ImgForm.jpg)"));
    // A blank screen path drops both the path and the form lines, even though a form is given.
    // false leaves out the image block, so the text ends right after the user's text with no
    // trailing \r.
    EXPECT_EQ(descricaoTarefa({QStringLiteral(" "), QStringLiteral("x")}, banco, QStringLiteral("T"), false),
              QStringLiteral("Banco Dados: 10.0.0.7:/dados/empresa.fdb Chave: 1 Versão Firebird: 3.0\r\rT"));
}

TEST(DescricaoRedmine, TicketComSolicitanteEVersao)
{
    // The version line writes this date as dd/MM/yyyy - hh:mm, followed by the version string.
    const VersaoSistema sistema{QDateTime(QDate(2026, 1, 2), QTime(9, 5)), QStringLiteral("1.0.0")};
    EXPECT_EQ(descricaoTicket(QStringLiteral("Clara Cliente"), {QStringLiteral("Varnek.exe"), QStringLiteral("frm")},
                              sistema, QStringLiteral("Texto"), true),
              QStringLiteral("Solicitante: Clara Cliente\r\rCaminho da Tela: Varnek.exe\rFormulário: frm\r"
                             "Versão Sistema: 02/01/2026 - 09:05 - 1.0.0\r\rTexto\r\rImagem da Tela:\r"
                             "![](ImgForm.jpg)"));
    // With no screen and no image the text still ends with a \r after the user's text, unlike
    // descricaoTarefa without an image above.
    EXPECT_EQ(descricaoTicket(QStringLiteral("C"), {}, sistema, QStringLiteral("T"), false),
              QStringLiteral("Solicitante: C\r\rT\r"));
}

TEST(IssueRedmine, JsonDoTicketComCamposEmOrdemEObservador)
{
    // The positional fields, as the JSON below shows them, are project 124, tracker 40, status 1
    // and priority 2. The sixth value is atribuido, which stays out of the JSON while it is zero.
    IssueRedmine issue{0, 124, 40, 1, 2, 0, QStringLiteral("Assunto"), QStringLiteral("Texto")};
    const QList<AnexoRedmine> anexos{{QStringLiteral("/tmp/a.pdf"), QStringLiteral("a.pdf"), QStringLiteral("t1")}};
    const ExtrasIssue extras{30, {{4, QStringLiteral("1")}, {5, QStringLiteral("ANA")},
                                  {6, QStringLiteral("a@b.c")}, {7, QStringLiteral("VEK")}}};
    // Compact output of a QJsonObject has its keys sorted, so the expected string is alphabetical
    // rather than in insertion order. The custom fields keep their given order, and the upload's
    // content type comes from the .pdf name.
    EXPECT_EQ(QJsonDocument(jsonIssue(issue, anexos, extras)).toJson(QJsonDocument::Compact),
              R"({"custom_fields":[{"id":4,"value":"1"},{"id":5,"value":"ANA"},{"id":6,"value":"a@b.c"},)"
              R"({"id":7,"value":"VEK"}],"description":"Texto","priority_id":2,"project_id":124,"status_id":1,)"
              R"("subject":"Assunto","tracker_id":40,"uploads":[{"content_type":"application/pdf","filename":"a.pdf",)"
              R"("token":"t1"}],"watcher_user_ids":[30]})");
    issue.atribuido = 5;
    // observadorTarefa(5) yields watcher 17, while observadorTarefa(17) below yields none. In that
    // case the key is omitted rather than written as an empty array.
    const QJsonObject tarefa = jsonIssue(issue, {}, {observadorTarefa(5), {}});
    EXPECT_EQ(tarefa[QLatin1String("assigned_to_id")].toInt(), 5);
    EXPECT_EQ(tarefa[QLatin1String("watcher_user_ids")].toArray(), QJsonArray{17});
    EXPECT_FALSE(jsonIssue(issue, {}, {observadorTarefa(17), {}}).contains(QLatin1String("watcher_user_ids")));
}

TEST(PesquisaTicket, FiltrosNaOrdemEDatasSoComAsDuas)
{
    using Filtros = QList<QPair<QString, QString>>;
    // In every case below the filters start with these, in this order: the project, then custom
    // fields 4 and 5 with the two values given to filtrosPesquisa.
    const Filtros base{{QStringLiteral("project_id"), QStringLiteral("124")},
                       {QStringLiteral("cf_4"), QStringLiteral("1")},
                       {QStringLiteral("cf_5"), QStringLiteral("ANA")}};
    // With no status chosen the search asks for status *, which comes last.
    const Filtros todas = base + Filtros{{QStringLiteral("status_id"), QStringLiteral("*")}};
    const auto filtros = [](const FiltroTickets& f) { return filtrosPesquisa(QStringLiteral("1"), QStringLiteral("ANA"), f); };
    EXPECT_EQ(filtros({}), todas);
    FiltroTickets soInicial;
    soInicial.inicial = QDate(2026, 1, 2);
    // A start date alone adds no created_on filter, because the range is only sent when both dates
    // are set.
    EXPECT_EQ(filtros(soInicial), todas);
    // All filters are set here. The text gets a ~ prefix, the dates are joined as ><start|end in
    // yyyy-MM-dd, and the order is issue, description, dates, status.
    const FiltroTickets todos{7, QStringLiteral("a&b"), true, QDate(2026, 1, 2), QDate(2026, 2, 3), QStringLiteral("3")};
    const Filtros esperados = base + Filtros{{QStringLiteral("issue_id"), QStringLiteral("7")},
                                             {QStringLiteral("description"), QStringLiteral("~a&b")},
                                             {QStringLiteral("created_on"), QStringLiteral("><2026-01-02|2026-02-03")},
                                             {QStringLiteral("status_id"), QStringLiteral("3")}};
    EXPECT_EQ(filtros(todos), esperados);
    // The first status offered is Todas, which maps to the * value used above.
    EXPECT_EQ(situacoesPesquisa().first(), qMakePair(QStringLiteral("Todas"), QStringLiteral("*")));
}

TEST(TicketLido, DatasPorPosicaoEDescricaoSemImagem)
{
    // The time is taken as written, with no shift for the trailing Z, and a date-only value gets
    // midnight.
    EXPECT_EQ(dataRedmine(QStringLiteral("2026-12-13T03:50:47Z")), QDateTime(QDate(2026, 12, 13), QTime(3, 50, 47)));
    EXPECT_EQ(dataRedmine(QStringLiteral("2026-01-02")), QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    // The trailing image block is cut together with the blank lines and line breaks around it, so
    // a description that is only the block becomes empty.
    EXPECT_EQ(descricaoSemImagem(QStringLiteral("Imagem da Tela:\r\n![](ImgForm.jpg)")), QString());
    EXPECT_EQ(descricaoSemImagem(QStringLiteral("A\r\n\r\nImagem da Tela:\r\n![](ImgForm.jpg)\r\n")), QStringLiteral("A"));
}

TEST(PesquisaTicket, CoresPorSituacao)
{
    // grade is the grid's normal background, returned when a status has no colour of its own, as
    // status 1 below.
    const QColor grade(Qt::white);
    // Status 6 changes with the flag: blue with white text when true, a pale red background when
    // false.
    EXPECT_EQ(coresTicket(6, true, grade).fundo, QColor(0, 128, 255));
    EXPECT_EQ(coresTicket(6, true, grade).texto, QColor(Qt::white));
    EXPECT_EQ(coresTicket(6, false, grade).fundo, QColor(251, 197, 187));
    EXPECT_EQ(coresTicket(5, false, grade).fundo, QColor(225, 225, 225));
    EXPECT_EQ(coresTicket(7, false, grade).fundo, QColor(255, 255, 196));
    EXPECT_EQ(coresTicket(3, false, grade).fundo, QColor(185, 255, 183));
    EXPECT_EQ(coresTicket(1, false, grade).fundo, grade);
}

TEST(ImagemTela, TicketReduzidoA900DeLargura)
{
    // Wider images are scaled to 900 pixels keeping the aspect ratio: 333 * 900 / 1001 = 299.4,
    // kept as 299. An image already 900 wide is unchanged.
    EXPECT_EQ(imagemTicket(QImage(1001, 333, QImage::Format_RGB32)).size(), QSize(900, 299));
    EXPECT_EQ(imagemTicket(QImage(900, 333, QImage::Format_RGB32)).size(), QSize(900, 333));
}

TEST(ConfiguracaoRedmine, ExemploDoReadme)
{
    // The README is read from the source tree given by VARNEK_SOURCE_DIR, so the documented
    // example is checked against the real parser.
    QFile readme(qEnvironmentVariable("VARNEK_SOURCE_DIR") + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(readme.readAll());
    // The block is the last ```ini fence starting before the [REDMINE] header. The +6 skips the
    // fence marker but keeps its newline, and the block ends at the next fence.
    const qsizetype inicio = texto.lastIndexOf(QStringLiteral("```ini\n"), texto.indexOf(QStringLiteral("\n[REDMINE]\n")));
    ASSERT_GE(inicio, 0);
    const qsizetype fim = texto.indexOf(QStringLiteral("```"), inicio + 6);
    QTemporaryDir pasta;
    QFile ini(pasta.filePath(QStringLiteral("Parametros.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(texto.mid(inicio + 6, fim - inicio - 6).toUtf8());
    ini.close();

    const ConfiguracaoRedmine c = lerConfiguracaoRedmine(IniFile(ini.fileName()));
    EXPECT_EQ(c.urlRedmine, QStringLiteral("https://tracker.example/"));
    EXPECT_EQ(c.urlIntegracao, QStringLiteral("https://servicos.example/"));
    EXPECT_EQ(c.urlEmail, QStringLiteral("https://servicos.example/"));
    EXPECT_EQ(c.palavraToken, QStringLiteral("abcdef"));
    EXPECT_EQ(c.chave, QString());
    // Timeouts are read in seconds and stored in milliseconds.
    EXPECT_EQ(c.tempoLimiteMs, 30000);
    EXPECT_EQ(c.tempoLeituraMs, 10000);
}

TEST(ConfiguracaoRedmine, TemposForaDaFaixaLimitadosEDitosUmaVez)
{
    struct Caso { const char* valor; int segundos; bool aviso; };
    // Each value goes to both TEMPO_LIMITE and TEMPO_LEITURA. Empty, zero, negative and
    // non-numeric values silently give the defaults. Values above 3600 are clamped to 3600 with a
    // warning. This includes a value too large for an int and 2147484, whose 2,147,484,000
    // milliseconds would pass the int range.
    const Caso casos[] = {
        {"", 30, false},          {"0", 30, false},       {"-5", 30, false},
        {"abc", 30, false},       {"45", 45, false},      {" 3600 ", 3600, false},
        {"3601", 3600, true},     {"9999999", 3600, true}, {"99999999999999999999", 3600, true},
        {"2147484", 3600, true},
    };
    for (const Caso& c : casos) {
        InstalacaoTeste instalacao;
        instalacao.parametros(QStringLiteral("[REDMINE]\nTEMPO_LIMITE=%1\nTEMPO_LEITURA=%1\n").arg(QLatin1String(c.valor)));
        const ConfiguracaoRedmine lida = lerConfiguracaoRedmine(IniFile(caminhoParametrosIni()));
        EXPECT_EQ(lida.tempoLimiteMs, c.segundos * 1000) << c.valor;
        // The read timeout equals the limit except in the default case, where it is 10 seconds
        // instead of 30.
        EXPECT_EQ(lida.tempoLeituraMs, (c.segundos == 30 ? 10 : c.segundos) * 1000) << c.valor;
        // An out-of-range value gives two warnings, one for each key.
        EXPECT_EQ(lida.avisos.size(), c.aviso ? 2 : 0) << c.valor;
    }

    InstalacaoTeste instalacao;
    instalacao.parametros(QStringLiteral("[REDMINE]\nTEMPO_LIMITE=9999999\n"));
    RecordingMessageBoxes caixas;
    // configuracaoRedmine is called twice but the alert list holds a single message, so the
    // clamping warning is not repeated on the second call.
    configuracaoRedmine();
    configuracaoRedmine();
    EXPECT_EQ(caixas.alertas, QStringList({"[REDMINE] TEMPO_LIMITE=9999999 no Parametros.ini passa do máximo de 3600 "
                                           "segundos: usado 3600."}));
}

TEST(RequisicaoRedmine, RespostaForaDeUtf8FicaComoRecebida)
{
    // Valid UTF-8 is decoded as such. The second reply has a single byte for ã, which is not valid
    // UTF-8, yet it reads as the same name, as in Latin-1.
    EXPECT_EQ(objetoJson("{\"name\":\"Jo\xc3\xa3o\"}")[QLatin1String("name")].toString(), QStringLiteral("João"));
    EXPECT_EQ(objetoJson("{\"name\":\"Jo\xe3o\"}")[QLatin1String("name")].toString(), QStringLiteral("João"));
    // A reply that is not JSON throws std::runtime_error.
    EXPECT_THROW(objetoJson("<html>"), std::runtime_error);
}
