#include "features/redmine/AnexosRedmine.h"
#include "features/redmine/IssueRedmine.h"
#include "features/redmine/TokenIntegracao.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

TEST(TokenIntegracao, Md5DoAnoFinalidadeMesPalavraEDia)
{
    const QDate dia(2026, 3, 5);
    EXPECT_EQ(tokenIntegracao(dia, QStringLiteral("integracao"), QStringLiteral("varnek")),
              QStringLiteral("c555d15bbd7c6bf27f71655951bcfbee"));
    EXPECT_EQ(tokenIntegracao(dia, QStringLiteral("ana@x.com.br"), QStringLiteral("varnek")),
              QStringLiteral("f303ba08e9e4356d829a4e61fb72e53b"));
}

TEST(AnexosRedmine, NomeSemPastaLimpoESemBrancos)
{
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
    AnexosRedmine anexos;
    EXPECT_TRUE(anexos.adicionar(QStringLiteral("/tmp/a.png")));
    EXPECT_FALSE(anexos.adicionar(QStringLiteral("/tmp/a.png")));
    EXPECT_TRUE(anexos.adicionar(QStringLiteral("/outra/a.png")));
    EXPECT_EQ(anexos.nomes(), QStringList({QStringLiteral("a.png"), QStringLiteral("a.png")}));
    EXPECT_EQ(referenciaImagem(anexos.anexos()[0].nome), QStringLiteral("![](a.png)"));
}

TEST(DescricaoRedmine, TarefaComTelaBancoEImagem)
{
    const OrigemTela origem{QStringLiteral("Varnek.exe/&Conferência"), QStringLiteral("frmConferencia")};
    const AmbienteBanco banco{QStringLiteral("LOCALHOST:/Dados/Empresa.FDB"), QStringLiteral("10.0.0.7"),
                              QStringLiteral("1"), QStringLiteral("3.0.11.33703")};
    EXPECT_EQ(descricaoTarefa(origem, banco, QStringLiteral("Texto"), true),
              QStringLiteral("Caminho da Tela: Varnek.exe/Conferência\rFormulário: frmConferencia\r"
                             "Banco Dados: 10.0.0.7:/dados/empresa.fdb Chave: 1 Versão Firebird: 3.0\r\r"
                             "Texto\r\rImagem da Tela:\r![](ImgForm.jpg)"));
    EXPECT_EQ(descricaoTarefa({QStringLiteral(" "), QStringLiteral("x")}, banco, QStringLiteral("T"), false),
              QStringLiteral("Banco Dados: 10.0.0.7:/dados/empresa.fdb Chave: 1 Versão Firebird: 3.0\r\rT"));
}

TEST(DescricaoRedmine, TicketComSolicitanteEVersao)
{
    const VersaoSistema sistema{QDateTime(QDate(2026, 1, 2), QTime(9, 5)), QStringLiteral("1.0.0")};
    EXPECT_EQ(descricaoTicket(QStringLiteral("Clara Cliente"), {QStringLiteral("Varnek.exe"), QStringLiteral("frm")},
                              sistema, QStringLiteral("Texto"), true),
              QStringLiteral("Solicitante: Clara Cliente\r\rCaminho da Tela: Varnek.exe\rFormulário: frm\r"
                             "Versão Sistema: 02/01/2026 - 09:05 - 1.0.0\r\rTexto\r\rImagem da Tela:\r"
                             "![](ImgForm.jpg)"));
    EXPECT_EQ(descricaoTicket(QStringLiteral("C"), {}, sistema, QStringLiteral("T"), false),
              QStringLiteral("Solicitante: C\r\rT\r"));
}

TEST(IssueRedmine, JsonDoTicketComCamposEmOrdemEObservador)
{
    IssueRedmine issue{0, 124, 40, 1, 2, 0, QStringLiteral("Assunto"), QStringLiteral("Texto")};
    const QList<AnexoRedmine> anexos{{QStringLiteral("/tmp/a.pdf"), QStringLiteral("a.pdf"), QStringLiteral("t1")}};
    const ExtrasIssue extras{30, {{4, QStringLiteral("1")}, {5, QStringLiteral("ANA")},
                                  {6, QStringLiteral("a@b.c")}, {7, QStringLiteral("VEK")}}};
    EXPECT_EQ(QJsonDocument(jsonIssue(issue, anexos, extras)).toJson(QJsonDocument::Compact),
              R"({"custom_fields":[{"id":4,"value":"1"},{"id":5,"value":"ANA"},{"id":6,"value":"a@b.c"},)"
              R"({"id":7,"value":"VEK"}],"description":"Texto","priority_id":2,"project_id":124,"status_id":1,)"
              R"("subject":"Assunto","tracker_id":40,"uploads":[{"content_type":"application/pdf","filename":"a.pdf",)"
              R"("token":"t1"}],"watcher_user_ids":[30]})");
    issue.atribuido = 5;
    const QJsonObject tarefa = jsonIssue(issue, {}, {observadorTarefa(5), {}});
    EXPECT_EQ(tarefa[QLatin1String("assigned_to_id")].toInt(), 5);
    EXPECT_EQ(tarefa[QLatin1String("watcher_user_ids")].toArray(), QJsonArray{17});
    EXPECT_FALSE(jsonIssue(issue, {}, {observadorTarefa(17), {}}).contains(QLatin1String("watcher_user_ids")));
}
