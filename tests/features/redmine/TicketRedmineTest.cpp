/*
 * Runs the ticket screens end to end against a local HttpTestServer that answers the user and
 * e-mail service paths, a temporary database, and the tracker set by redmine_teste::configuracao.
 * Servicos holds the canned replies and a configuration that points both service URLs at that
 * server. Acesso creates a scratch database with two users and reads them back. The tests create a
 * ticket for a user already on file, register a user that lacks name and e-mail through the code
 * check, and search, annotate and attach files to issues created on the tracker.
 */
#include "features/redmine/CadastroTicket.h"
#include "features/redmine/FabricanteTeste.h"
#include "features/redmine/ImagemTela.h"
#include "features/redmine/PesquisaTicket.h"
#include "features/redmine/RequisicaoRedmine.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace redmine_teste;

namespace {

// The tests look up or change these paths later: Listar is the user search, and Validar answers
// the code check and is switched to success in one test.
const QString Listar = QStringLiteral("/integracao/index.php/redmine/usuario/listar");
const QString Validar = QStringLiteral("/mail/index.php/email/validar/codigo");

// The maker's services as the ticket screens use them: the tracker user 30 answers every e-mail search.
struct Servicos
{
    Servicos()
    {
        // The returned mail equals the e-mail stored for the first user in Acesso, so that user is
        // matched to tracker user 30.
        servidor.setResponse(Listar, {200, R"({"users":[{"id":30,"login":"cliente@empresa.test",)"
                                           R"("mail":"cliente@empresa.test"}]})", "application/json"});
        // User creation answers 201 with an empty body.
        servidor.setResponse(QStringLiteral("/integracao/index.php/redmine/usuario"), {201, "", "text/plain"});
        servidor.setResponse(QStringLiteral("/mail/index.php/email/solicitar/codigo"),
                             {200, R"({"success":true,"message":"Código enviado"})", "application/json"});
        // The code check fails by default, and its message is the one the error dialog must show.
        servidor.setResponse(Validar, {200, R"({"success":false,"message":"Código inválido"})", "application/json"});
        // Starts from the test tracker settings. Only the integration and e-mail URLs are
        // redirected, with a trailing slash, to the local server.
        configuracao = redmine_teste::configuracao(QString());
        configuracao.urlIntegracao = configuracao.urlEmail = servidor.baseUrl() + QLatin1Char('/');
    }
    HttpTestServer servidor;
    ConfiguracaoRedmine configuracao;
};

struct Acesso
{
    // The schema is created first and the connection attached before any insert. The second user
    // gets only a login, so the full name and e-mail start null.
    Acesso() : banco(TempDatabase::schemaScript())
    {
        banco.configure(conexao);
        banco.runScript(
            QStringLiteral("insert into USUARIOS values ('CLARA', 'Clara Cliente', 'cliente@empresa.test');\n"
                           "insert into USUARIOS (NOME_US) values ('BETO');\n"));
    }
    // Reads the full name and e-mail of one login from the first row of the result.
    QStringList usuario(const QString& nome)
    {
        Query q(&conexao);
        q.setSql(QStringLiteral("select NOME_COMPLETO_US, EMAIL_US from USUARIOS where NOME_US = :N"));
        q.setParam(QStringLiteral("N"), nome);
        q.open();
        return {q.value(0).toString(), q.value(1).toString()};
    }
    TempDatabase banco;
    Connection conexao;
};

const VersaoSistema Versao{QDateTime(QDate(2026, 1, 2), QTime(9, 5)), QStringLiteral("1.0.0")};


} // namespace

TEST(CadastroTicket, TicketComCamposPersonalizadosEObservador)
{
    Servicos servicos;
    Acesso acesso;
    Instalacao instalacao;
    RecordingMessageBoxes caixas;
    // The 1200x300 screen is scaled by imagemTicket to 900x225 (300 * 900 / 1200) before being
    // saved, and the last check reads the saved file back.
    QImage tela(1200, 300, QImage::Format_RGB32);
    tela.fill(Qt::gray);
    const QString imagem = salvarImagemTela(imagemTicket(tela));
    // The 77 becomes custom field 4, the login field 5, and the path and form go into the
    // description lines.
    CadastroTicket ticket(servicos.configuracao, &acesso.conexao, QStringLiteral("77"), QStringLiteral("CLARA"),
                          {QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia")}, Versao, imagem);
    // mostrar is false because no registration is needed: the user's e-mail is found as tracker
    // user 30, and the ticket is prepared without asking anything.
    EXPECT_FALSE(ticket.mostrar());
    EXPECT_EQ(ticket.solicitante.nomeCompleto, QStringLiteral("Clara Cliente"));
    EXPECT_EQ(ticket.solicitante.usuarioRedmine, 30);
    EXPECT_TRUE(ticket.preparada);
    ticket.issue.titulo = QStringLiteral("Etiqueta não sai");
    ticket.issue.descricao = QStringLiteral("Desde ontem.");
    // On failure the alert texts are printed to show why the send did not go through.
    ASSERT_TRUE(ticket.enviar()) << caixas.alertas.join(QLatin1Char('\n')).toStdString();

    // The created issue is read back from the tracker to check what was really stored.
    const QJsonObject issue = issueLida(ticket.criada().id);
    EXPECT_EQ(issue[QLatin1String("project")][QLatin1String("id")].toInt(), 124);
    EXPECT_EQ(issue[QLatin1String("tracker")][QLatin1String("id")].toInt(), 40);
    // A ticket carries no assignee.
    EXPECT_FALSE(issue.contains(QLatin1String("assigned_to")));
    QStringList campos;
    for (const QJsonValue& c : issue[QLatin1String("custom_fields")].toArray())
        campos << QStringLiteral("%1=%2").arg(c[QLatin1String("id")].toInt()).arg(c[QLatin1String("value")].toString());
    // Custom fields come back in the order they were sent: the 77 passed in, the login, the
    // requester's e-mail and the system code.
    EXPECT_EQ(campos, QStringList({QStringLiteral("4=77"), QStringLiteral("5=CLARA"),
                                   QStringLiteral("6=cliente@empresa.test"), QStringLiteral("7=VEK")}));
    EXPECT_EQ(issue[QLatin1String("watchers")].toArray().first()[QLatin1String("id")].toInt(), 30);
    // Read back, the line breaks are \r\n, although descricaoTicket builds the text with \r.
    EXPECT_EQ(
        issue[QLatin1String("description")].toString(),
        QStringLiteral("Solicitante: Clara Cliente\r\n\r\nCaminho da Tela: Varnek.exe\r\nFormulário: frmConferencia\r\n"
                       "Versão Sistema: 02/01/2026 - 09:05 - 1.0.0\r\n\r\nDesde ontem.\r\n\r\nImagem da Tela:\r\n"
                       "![](ImgForm.jpg)"));
    EXPECT_EQ(QImage(imagem).size(), QSize(900, 225));
}

TEST(CadastroTicket, SolicitanteValidadoPorCodigoEGravado)
{
    Servicos servicos;
    Acesso acesso;
    RecordingMessageBoxes caixas;
    // This user has no name or e-mail in the database, and no screen or image is given.
    CadastroTicket ticket(servicos.configuracao, &acesso.conexao, QStringLiteral("77"), QStringLiteral("BETO"), {},
                          Versao, QString());
    // mostrar is true because the requester must be registered first, so the ticket is not
    // prepared yet.
    EXPECT_TRUE(ticket.mostrar());
    EXPECT_FALSE(ticket.preparada);
    // A missing surname keeps the form open with an alert. With all three fields filled, the next
    // step is the e-mail code check.
    EXPECT_EQ(ticket.gravarSolicitante(QStringLiteral("Beto"), QString(), QStringLiteral("b@x.test")),
              CadastroTicket::Passo::Ficar);
    EXPECT_EQ(caixas.alertas, QStringList(QStringLiteral("Informe o Sobrenome do Solicitante.")));
    ASSERT_EQ(ticket.gravarSolicitante(QStringLiteral("Beto"), QStringLiteral("de Braga"), QStringLiteral("b@x.test")),
              CadastroTicket::Passo::ValidarEmail);
    // The server still answers failure, so validation fails, its message is shown as an error and
    // nothing is written to the database.
    EXPECT_FALSE(ticket.validarEmail(QStringLiteral("000")));
    EXPECT_EQ(caixas.erros, QStringList(QStringLiteral("Código inválido")));
    EXPECT_EQ(acesso.usuario(QStringLiteral("BETO")), QStringList({QString(), QString()}));

    // Switching the reply to success lets the same ticket try the check again.
    servicos.servidor.setResponse(Validar, {200, R"({"success":true,"message":"ok"})", "application/json"});
    ASSERT_TRUE(ticket.validarEmail(QStringLiteral("123")));
    // Only after a valid code is the database written: the name and surname joined by a space, and
    // the e-mail.
    EXPECT_EQ(acesso.usuario(QStringLiteral("BETO")),
              QStringList({QStringLiteral("Beto de Braga"), QStringLiteral("b@x.test")}));
    EXPECT_TRUE(ticket.preparada);
    EXPECT_EQ(ticket.solicitante.usuarioRedmine, 0);
    // Collects the POST bodies the server received. There is exactly one registration,
    // form-encoded, with the e-mail also used as the login.
    QByteArrayList cadastros;
    for (const HttpTestServer::Received& r : servicos.servidor.received())
        if (r.method == "POST")
            cadastros << r.body;
    EXPECT_EQ(cadastros, QByteArrayList({"nome=Beto&sobrenome=de%20Braga&email=b%40x.test&usuario=b%40x.test&"
                                         "senha=pomvarelquiz"}));
    // The popup fields keep the name and surname as they were typed.
    EXPECT_EQ(ticket.nomePopup(), QStringLiteral("Beto"));
    EXPECT_EQ(ticket.sobrenomePopup(), QStringLiteral("de Braga"));
}

TEST(PesquisaTicket, FiltrosNotasEAnexos)
{
    Servicos servicos;
    Instalacao instalacao;
    RecordingMessageBoxes caixas;
    // Issues are created directly with the system key. A company value built from the current time
    // keeps each run's issues apart from those of earlier runs.
    const ClienteRedmine sistema(servicos.configuracao, CadastroTicket::ChaveSistema);
    const QString empresa = QStringLiteral("P%1").arg(QDateTime::currentMSecsSinceEpoch());
    const auto criar = [&](const QString& titulo, const QString& descricao) {
        const ExtrasIssue extras{0, {{4, empresa}, {5, QStringLiteral("ANA")}, {6, QStringLiteral("a@b.c")},
                                     {7, QStringLiteral("VEK")}}};
        return sistema.criarIssue(jsonIssue({0, 124, 40, 1, 2, 0, titulo, descricao}, {}, extras)).id;
    };
    const int primeiro = criar(QStringLiteral("Balança parada"), QStringLiteral("Texto\r\n\r\nImagem da Tela:\r\n![](ImgForm.jpg)"));
    const int segundo = criar(QStringLiteral("Etiqueta torta"), QStringLiteral("Impressora zebra"));
    // Status 5 is what the search later shows as Fechada.
    sistema.atualizarIssue(primeiro, QJsonObject{{QStringLiteral("status_id"), 5}});

    // The search is scoped by the company value and login, which match custom fields 4 and 5 of
    // the issues above.
    PesquisaTicket pesquisa(servicos.configuracao, empresa, QStringLiteral("ANA"));
    const auto achados = [&](FiltroTickets f) {
        pesquisa.pesquisar(f);
        QList<int> r;
        for (const TicketLido& t : pesquisa.tickets)
            r << t.numero;
        return r;
    };
    EXPECT_EQ(achados({}), QList<int>({segundo, primeiro}));   // by update date
    EXPECT_EQ(achados({segundo}), QList<int>({segundo}));
    // The filter fields are ticket number, text, flag, start date, end date and status. Without
    // the flag the text finds the first issue by its subject, ignoring case. With the flag it
    // searches descriptions, where only the second has the word.
    EXPECT_EQ(achados({0, QStringLiteral("balança")}), QList<int>({primeiro}));
    EXPECT_EQ(achados({0, QStringLiteral("zebra"), true}), QList<int>({segundo}));
    // A range around today finds both issues and a past range finds none, so the dates are applied
    // as a pair.
    EXPECT_EQ(achados({0, {}, false, QDate::currentDate().addDays(-1), QDate::currentDate().addDays(1)}).size(), 2);
    EXPECT_TRUE(achados({0, {}, false, QDate(2001, 1, 1), QDate(2001, 1, 2)}).isEmpty());
    EXPECT_EQ(achados({0, {}, false, {}, {}, QStringLiteral("5")}), QList<int>({primeiro}));
    // After a search the first row is current. The checks below read it: the description without
    // its image block, the status name and the system custom field.
    ASSERT_EQ(pesquisa.atual, 0);
    EXPECT_EQ(pesquisa.tickets[0].descricao, QStringLiteral("Texto"));
    EXPECT_EQ(pesquisa.tickets[0].situacao.nome, QStringLiteral("Fechada"));
    EXPECT_EQ(pesquisa.tickets[0].sistema, QStringLiteral("VEK"));

    // A blank note is refused with an alert and not sent.
    EXPECT_FALSE(pesquisa.adicionarNota(QStringLiteral("  ")));
    ASSERT_TRUE(pesquisa.adicionarNota(QStringLiteral("Resolvido, obrigado.")));
    ASSERT_EQ(pesquisa.tickets[0].notas.size(), 1);
    EXPECT_EQ(pesquisa.tickets[0].notas[0].descricao, QStringLiteral("Resolvido, obrigado."));
    EXPECT_EQ(pesquisa.tickets[0].notas[0].usuario.id, 9);

    // The name has spaces, so the attachment is listed under the cleaned name that
    // nomeArquivoRedmine gives.
    const QString arquivo = instalacao.arquivo(QStringLiteral("Log de erro.txt"), "falhou");
    ASSERT_TRUE(pesquisa.adicionarAnexo(arquivo));
    ASSERT_EQ(pesquisa.tickets[0].anexos.size(), 1);
    EXPECT_EQ(pesquisa.tickets[0].anexos[0].nome, QStringLiteral("Logdeerro.txt"));
    // Adding the same file again is refused, because an attachment with that cleaned name is
    // already on the ticket.
    EXPECT_FALSE(pesquisa.adicionarAnexo(arquivo));
    EXPECT_EQ(caixas.alertas, QStringList({QStringLiteral("Informe a Descrição da Nota."),
                                           QStringLiteral("Já existe um Anexo com esse Nome de Arquivo.")}));
    // "Download Arquivo" fetches the file through the program (the key in a header) into this user's own folder.
    const QString baixado = pesquisa.baixarAnexo(pesquisa.tickets[0].anexos[0]);
    // The saved copy keeps the extension and has the cleaned name followed by a dash and a suffix.
    EXPECT_TRUE(baixado.endsWith(QLatin1String(".txt")) && baixado.contains(QLatin1String("/varnek-anexos/Logdeerro-")))
        << baixado.toStdString();
    QFile conteudo(baixado);
    ASSERT_TRUE(conteudo.open(QIODevice::ReadOnly));
    EXPECT_EQ(conteudo.readAll(), "falhou");
    // The folder holding the download must not be readable by group or others.
    EXPECT_EQ(QFileInfo(QFileInfo(baixado).path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}
