/*
 * These tests cover TarefaRedmineInterno without its window. abrir merges the maker's user list
 * with the tracker's lists and preselects the issue. Attachments are uploaded once and their
 * tokens reused when a send is refused and tried again. Sending validates each field in a fixed
 * order, login validates before calling the tracker, and an empty user list from the maker makes
 * abrir throw. Fabricante and Instalacao provide the maker's service and a temporary VARNEK_DIR.
 */
#include "features/redmine/ImagemTela.h"
#include "features/redmine/RequisicaoRedmine.h"
#include "features/redmine/TarefaRedmineInterno.h"
#include "features/redmine/TokenIntegracao.h"
#include "features/redmine/FabricanteTeste.h"
#include "support/HttpTestServer.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RedmineTeste.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace redmine_teste;

namespace {

// The menu path keeps its '&' accelerator, which caminhoTela removes: "&Conferência" becomes
// "Conferência".
const OrigemTela Origem{QStringLiteral("Varnek.exe/&Conferência"), QStringLiteral("frmConferencia")};
const AmbienteBanco Banco{QStringLiteral("localhost:/dados/EMPRESA.fdb"), QStringLiteral("10.1.2.3"),
                          QStringLiteral("1"), QStringLiteral("3.0.11")};

QList<int> ids(const QList<ItemRedmine>& itens)
{
    QList<int> r;
    for (const ItemRedmine& i : itens)
        r << i.id;
    return r;
}


} // namespace

TEST(TarefaRedmineInterno, EnviaTarefaComAnexoEImagemSemRepetirUploads)
{
    Fabricante fabricante;
    Instalacao instalacao;
    QImage tela(64, 48, QImage::Format_RGB32);
    tela.fill(Qt::darkCyan);
    // Every call writes a new ImgForm-prefixed file under VARNEK_DIR/IMG_TELA, so two captures
    // never overwrite each other.
    const QString imagem = salvarImagemTela(tela);
    // Each capture is a file of its own; the tracker still gets "ImgForm.jpg".
    EXPECT_NE(salvarImagemTela(tela), imagem);
    EXPECT_EQ(QFileInfo(imagem).path(), instalacao.pasta.filePath(QStringLiteral("IMG_TELA")));
    EXPECT_TRUE(QFileInfo(imagem).fileName().startsWith(QStringLiteral("ImgForm-"))) << imagem.toStdString();
    RecordingMessageBoxes caixas;

    TarefaRedmineInterno tarefa(fabricante.configuracao(ChaveAnalista), Origem, Banco, imagem);
    ASSERT_TRUE(tarefa.abrir());
    // The first request to the maker's service carries a "token" header built by tokenIntegracao
    // from today's date and two fixed texts.
    EXPECT_EQ(fabricante.servidor.received().first().headers.value("token"),
              tokenIntegracao(QDate::currentDate(), QStringLiteral("integracao"), QStringLiteral("varnek")).toLatin1());
    // The service lists user 5 twice; duplicates are dropped and first-seen order is kept.
    EXPECT_EQ(ids(tarefa.usuariosFabricante()), QList<int>({5, 17}));
    ASSERT_EQ(tarefa.projetos.size(), 2);
    EXPECT_EQ(tarefa.projetos[0].nome, QStringLiteral("Atendimento"));
    EXPECT_EQ(tarefa.projetos[1].nome, QStringLiteral("   Suporte Vek"));
    // User 21 is a project member the maker does not know, so only users present in both lists can
    // be assigned.
    EXPECT_EQ(ids(tarefa.atribuiveis), QList<int>({5, 17}));
    EXPECT_EQ(ids(tarefa.tipos), QList<int>({15, 8}));
    EXPECT_EQ(ids(tarefa.situacoes), QList<int>({1, 2}));
    EXPECT_TRUE(ids(tarefa.prioridades).contains(2));
    EXPECT_EQ(tarefa.nomeUsuario, QStringLiteral("Ana Lista"));
    EXPECT_EQ(tarefa.caminhoTela(), QStringLiteral("Varnek.exe/Conferência"));
    const IssueRedmine nova = tarefa.issue;
    // The new issue starts with user 5, project 83, type 15, status 1, priority 2 and no assignee
    // (0).
    EXPECT_EQ(QList<int>({nova.usuario, nova.projeto, nova.tipo, nova.situacao, nova.prioridade, nova.atribuido}),
              QList<int>({5, 83, 15, 1, 2, 0}));
    EXPECT_TRUE(tarefa.preparada);

    const QString anexo = instalacao.arquivo(QStringLiteral("Relatório 1.txt"), "conteúdo");
    EXPECT_TRUE(tarefa.adicionarArquivo(anexo));
    // A path already attached is refused a second time.
    EXPECT_FALSE(tarefa.adicionarArquivo(anexo));
    tarefa.issue.titulo = QStringLiteral("Leitura não conta a caixa");
    tarefa.issue.descricao = QStringLiteral("Ao bipar a caixa nada acontece.");
    // This appends a reference to attachment 0 to the description. Its name loses the accent and
    // the space, giving "![](Relatorio1.txt)".
    tarefa.adicionarImagemNaDescricao(0);

    // User 30 cannot be assigned in the support project: the creation is refused after the uploads.
    tarefa.issue.atribuido = 30;
    try {
        tarefa.enviar();
        FAIL() << "the tracker accepted an assignee outside the project";
    } catch (const ERequisicaoRedmine& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro na Requisição.\rHTTP 422"))) << e.what();
    }
    // The refusal came after the uploads, and both attachments keep their tokens for the next try.
    ASSERT_EQ(tarefa.anexos.anexos().size(), 2);
    QStringList tokens;
    for (const AnexoRedmine& a : tarefa.anexos.anexos())
        tokens << a.token;
    EXPECT_FALSE(tokens.contains(QString()));

    tarefa.issue.atribuido = 17;
    ASSERT_TRUE(tarefa.enviar());
    const IssueCriada criada = tarefa.criada();
    EXPECT_EQ(caixas.informacoes, QStringList(QStringLiteral("Suporte #%1 criado com Sucesso.").arg(criada.id)));
    EXPECT_EQ(tarefa.areaTransferencia, QStringLiteral("Suporte #%1").arg(criada.id));
    // A successful send clears preparada, so a second enviar needs a new abrir.
    EXPECT_FALSE(tarefa.preparada);

    const QJsonObject issue = issueLida(criada.id);
    EXPECT_EQ(issue[QLatin1String("subject")].toString(), QStringLiteral("Leitura não conta a caixa"));
    EXPECT_EQ(issue[QLatin1String("description")].toString(),
              QStringLiteral("Caminho da Tela: Varnek.exe/Conferência\r\nFormulário: frmConferencia\r\n"
                             "Banco Dados: 10.1.2.3:/dados/empresa.fdb Chave: 1 Versão Firebird: 3.0\r\n\r\n"
                             "Ao bipar a caixa nada acontece.![](Relatorio1.txt)\r\n\r\nImagem da Tela:\r\n"
                             "![](ImgForm.jpg)"));
    EXPECT_EQ(issue[QLatin1String("author")][QLatin1String("id")].toInt(), 5);
    EXPECT_EQ(issue[QLatin1String("assigned_to")][QLatin1String("id")].toInt(), 17);
    // The assignee is also added as the only watcher.
    const QJsonArray observadores = issue[QLatin1String("watchers")].toArray();
    ASSERT_EQ(observadores.size(), 1);
    EXPECT_EQ(observadores[0][QLatin1String("id")].toInt(), 17);
    // Each attachment once, the very uploads of the refused first try (a token begins with its upload's id).
    QStringList anexados;
    for (const QJsonValue& a : issue[QLatin1String("attachments")].toArray())
        anexados
            << QStringLiteral("%1:%2").arg(a[QLatin1String("id")].toInt()).arg(a[QLatin1String("filename")].toString());
    anexados.sort();
    // The part of a token before its first '.' is the upload id. Sorting both lists makes the
    // comparison independent of attachment order.
    QStringList esperados{tokens[0].section(QLatin1Char('.'), 0, 0) + QStringLiteral(":Relatorio1.txt"),
                          tokens[1].section(QLatin1Char('.'), 0, 0) + QStringLiteral(":ImgForm.jpg")};
    esperados.sort();
    EXPECT_EQ(anexados, esperados);
}

TEST(TarefaRedmineInterno, SemChaveOLoginAbreEValidaNaOrdem)
{
    Fabricante fabricante;
    Instalacao instalacao;
    RecordingMessageBoxes caixas;
    TarefaRedmineInterno tarefa(fabricante.configuracao(QString()), {}, Banco, QString());
    // Without a key, abrir alerts and returns false, and enviar refuses because nothing is
    // prepared.
    EXPECT_FALSE(tarefa.abrir());
    EXPECT_FALSE(tarefa.preparada);
    EXPECT_FALSE(tarefa.enviar());

    bool focoSenha = true;
    // logar checks the user first, then the password, and a single space counts as blank.
    // focoSenha reports which field should take focus: false for the user, true for the password.
    EXPECT_FALSE(tarefa.logar(QString(), QStringLiteral("x"), &focoSenha));
    EXPECT_FALSE(focoSenha);
    EXPECT_FALSE(tarefa.logar(QStringLiteral("analista"), QStringLiteral(" "), &focoSenha));
    EXPECT_TRUE(focoSenha);
    EXPECT_EQ(caixas.alertas, QStringList({QStringLiteral("Chave de acesso à API não informada."),
                                           QStringLiteral("Informe o Usuário."), QStringLiteral("Informe a Senha.")}));
    EXPECT_FALSE(tarefa.logar(QStringLiteral("analista"), QStringLiteral("errada")));
    // The tracker accepts this user's password but logar still refuses it, and the message has no
    // HTTP status.
    EXPECT_FALSE(tarefa.logar(QStringLiteral("externo"), QStringLiteral("senha-de-teste")));
    ASSERT_EQ(caixas.erros.size(), 2);
    EXPECT_TRUE(caixas.erros[0].startsWith(QStringLiteral("Usuário e/ou Senha Inválidos.\rHTTP 401")));
    EXPECT_EQ(caixas.erros[1], QStringLiteral("Usuário e/ou Senha Inválidos."));

    ASSERT_TRUE(tarefa.logar(QStringLiteral("analista"), QStringLiteral("senha-de-teste")));
    EXPECT_TRUE(tarefa.preparada);
    EXPECT_EQ(ids(tarefa.atribuiveis), QList<int>({5, 17}));

    caixas.alertas.clear();
    // Each call starts from the current issue, completes it, blanks one field and expects a
    // refusal. Because tarefa.issue keeps the previous blank, each lambda also restores the field
    // blanked before.
    const auto enviarSem = [&](auto limpar) {
        IssueRedmine completa = tarefa.issue;
        completa.atribuido = 17;
        completa.titulo = QStringLiteral("t");
        completa.descricao = QStringLiteral("d");
        limpar(completa);
        tarefa.issue = completa;
        EXPECT_FALSE(tarefa.enviar());
    };
    enviarSem([](IssueRedmine& i) { i.projeto = 0; });
    enviarSem([](IssueRedmine& i) { i.projeto = 83, i.tipo = 0; });
    enviarSem([](IssueRedmine& i) { i.tipo = 15, i.situacao = 0; });
    enviarSem([](IssueRedmine& i) { i.situacao = 1, i.prioridade = 0; });
    enviarSem([](IssueRedmine& i) { i.prioridade = 2, i.atribuido = 0; });
    enviarSem([](IssueRedmine& i) { i.titulo = QStringLiteral("  "); });
    enviarSem([](IssueRedmine& i) { i.descricao = QStringLiteral("  "); });
    // The alerts show the order of the checks: project, type, status, priority, assignee, title,
    // then description. Text made only of spaces counts as blank.
    EXPECT_EQ(
        caixas.alertas,
        QStringList({QStringLiteral("Informe o Projeto da Tarefa"), QStringLiteral("Informe o Tipo da Tarefa"),
                     QStringLiteral("Informe a Situação da Tarefa"), QStringLiteral("Informe a Prioridade da Tarefa"),
                     QStringLiteral("Informe o Atribuído para da Tarefa"), QStringLiteral("Informe o Título da Tarefa"),
                     QStringLiteral("Informe a Descrição da Tarefa")}));
}

TEST(TarefaRedmineInterno, ListaVaziaDoFabricanteFalha)
{
    HttpTestServer vazio;
    vazio.setResponse(QStringLiteral("/integracao/index.php/redmine/usuario/listar"),
                      {200, R"({"users":[]})", "application/json"});
    ConfiguracaoRedmine c = configuracao();
    c.urlIntegracao = vazio.baseUrl() + QLatin1Char('/');
    TarefaRedmineInterno tarefa(c, Origem, Banco, QString());
    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the
    // ERequisicaoRedmine.
    EXPECT_THROW(
        {
            try {
                tarefa.abrir();
            } catch (const ERequisicaoRedmine& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Erro na consulta da listagem dos usuários do Redmine."));
                throw;
            }
        },
        ERequisicaoRedmine);
}
