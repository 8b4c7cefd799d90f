// The e-mail window on the offscreen platform, over a real database and a real SMTP server.
#include "features/email/widgets/FEnviarEmail.h"

#include "startup/InstalacaoTeste.h"
#include "startup/Sistema.h"
#include "support/AplicacaoWidgets.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ServidorSmtp.h"
#include "support/TempDatabase.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture: each test gets a temporary database already holding the rows below, an installation
// whose parameters point at it, and a TSistema with its connections made; the SMTP parameters are
// left to smtp(), since one test needs a server port that exists and another needs one that does
// not.
class FEnviarEmailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        garantirAplicacao();
        // The rows cover each path for a customer address: 1 and 2 differ only in letter case and
        // must end up as one recipient, 3 has no address and is skipped without an alert, and 4
        // carries a CR LF built with ascii_char(13) and ascii_char(10), so it must be refused with
        // an alert.
        banco.runScript(QStringLiteral(
            "insert into CLIENTE (COD_CL, NOME_CL, EMAIL_CL) values (1, 'Ana', 'Ana@Cliente.com');\n"
            "insert into CLIENTE (COD_CL, NOME_CL, EMAIL_CL) values (2, 'Ana de novo', 'ana@cliente.com');\n"
            "insert into CLIENTE (COD_CL, NOME_CL, EMAIL_CL) values (3, 'Sem email', '');\n"
            "insert into CLIENTE (COD_CL, NOME_CL, EMAIL_CL) values (4, 'Injeta', "
            "'x@b.com' || ascii_char(13) || ascii_char(10) || 'RCPT TO:<x@evil.com>');\n"
            "insert into FORNECEDOR (CODIGO, NOME, E_MAIL) values (9, 'Transportadora', 'frete@transp.com');\n"));
        // The parameters name the temporary database's path, so they are written before the
        // TSistema below is created and its connections configured.
        inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=%1\n").arg(banco.path()));
        sistema = std::make_unique<TSistema>();
        sistema->CriarConexoes();
        sistema->ConfigurarConexoes();
    }

    // The SMTP section as the window reads it: AUTENTICAR=0 means no login, so the password field
    // starts disabled. SENHA "guardada" is what edtSenha shows on opening.
    void smtp(int porta)
    {
        // The first element is a std::pair, which fixes the type of the braced elements after it:
        // a const char* name and a QString value.
        for (const auto& [nome, valor] : {std::pair{"HOST", QStringLiteral("127.0.0.1")}, {"PORTA", QString::number(porta)},
                                          {"AUTENTICAR", QStringLiteral("0")}, {"SSL", QStringLiteral("N")},
                                          {"SENHA", QStringLiteral("guardada")},
                                          {"EMAIL_REMETENTE", QStringLiteral("loja@loja.com")}})
            sistema->GravarParametro(QStringLiteral("SMTP"), QString::fromLatin1(nome), valor);
    }

    // Gathers the text of each alert and error box the window would show, read back as
    // caixas.alertas and caixas.erros.
    RecordingMessageBoxes caixas;
    InstalacaoTeste inst;
    TempDatabase banco{TempDatabase::schemaScript()};
    // Members are destroyed in reverse order, so the system and its connections go before the
    // temporary database and the installation they use.
    std::unique_ptr<TSistema> sistema;
};

TEST_F(FEnviarEmailTest, EveryCustomerAddressOnceThenSentWithTheLogShownAndTheButtonBack)
{
    ServidorSmtp servidor({});
    smtp(servidor.porta());
    TfrmEnviarEmailPadrao tela(*sistema);
    EXPECT_EQ(tela.edtSenha()->text(), "guardada");

    // The first check box is set before each add from a source. After an add it is found cleared,
    // so it is set again for the second source.
    tela.findChild<QCheckBox*>()->setChecked(true);
    tela.adicionarDe(fontesDestinatarios()[0]);
    tela.findChild<QCheckBox*>()->setChecked(true);
    tela.adicionarDe(fontesDestinatarios()[1]);
    // Customers 1 and 2 give one lowercased entry. The refused address of customer 4 also shows
    // lowercased in the alert below.
    EXPECT_EQ(tela.envio().destinatarios.enderecos(), QStringList({"ana@cliente.com", "frete@transp.com"}));
    EXPECT_FALSE(tela.findChild<QCheckBox*>()->isChecked());
    // A comma-separated text is not split into two addresses: it is refused whole for its spaces,
    // and the count stays 2.
    tela.adicionarManual(QStringLiteral("ze@loja.com, bia@loja.com"));
    EXPECT_EQ(caixas.alertas,
              QStringList({"Endereço de e-mail inválido \"x@b.com\\r\\nrcpt to:<x@evil.com>\": contém caracteres de "
                           "controle (quebra de linha).",
                           "Endereço de e-mail inválido \"ze@loja.com, bia@loja.com\": contém espaços."}));
    EXPECT_EQ(tela.envio().destinatarios.quantidade(), 2);

    tela.definirAssunto(QStringLiteral("Enviar Relatório"));
    tela.definirMensagem(QStringLiteral("Relatório em Anexo..."));
    // The sending runs inside this call: the log, the button and the server's messages can be
    // checked right after it returns.
    tela.btnEnviarEmailsClick();

    EXPECT_EQ(tela.mmLog()->toPlainText(),
              "   Enviando email para ana@cliente.com\n   Email enviado com sucesso para ana@cliente.com\n"
              "   Enviando email para frete@transp.com\n   Email enviado com sucesso para frete@transp.com");
    EXPECT_EQ(tela.btnEnviarEmails()->text(), "Enviar Emails");
    EXPECT_TRUE(tela.btnEnviarEmails()->isEnabled());
    const QJsonArray mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 2);
    EXPECT_EQ(mensagens[0].toObject()["subject"].toString(), "Enviar Relatório");
}

// With AUTENTICAR=0 (no login) and through the desktop's mail program no password is asked for: the field is
// disabled and the checks skip it; with a login it is required.
TEST_F(FEnviarEmailTest, ChecksBeforeSendingThePasswordOnlyForALoginAndAServerDownShownAsAnError)
{
    smtp(ServidorSmtp::portaLivre());
    TfrmEnviarEmailPadrao tela(*sistema);
    EXPECT_EQ(tela.rbAreaDeTrabalho()->text(), "Enviar pelo programa de e-mail da área de trabalho");
    EXPECT_FALSE(tela.edtSenha()->isEnabled());
    tela.rbAreaDeTrabalho()->setChecked(true);
    EXPECT_FALSE(tela.edtSenha()->isEnabled());
    tela.edtSenha()->clear();
    // With no recipient the first check fails. After one is added, the subject is the next missing
    // field. No password alert follows, though the field is empty.
    tela.btnEnviarEmailsClick();
    tela.envio().destinatarios.adicionar(QStringLiteral("a@b.com"), QStringLiteral("Manual"));
    tela.btnEnviarEmailsClick();
    EXPECT_EQ(caixas.alertas, QStringList({"O campo Enviar Para deve ser preenchido!",
                                           "O campo Assunto deve ser preenchido!"}));

    tela.rbSmtp()->setChecked(true);
    tela.definirAssunto(QStringLiteral("Aviso"));
    tela.btnEnviarEmailsClick();
    // The free port has no server, so the connection error is shown as an error box and nothing
    // reaches the log.
    ASSERT_EQ(caixas.erros.size(), 1);
    EXPECT_TRUE(caixas.erros[0].contains(QLatin1String("connect"), Qt::CaseInsensitive)) << caixas.erros[0].toStdString();
    EXPECT_TRUE(tela.mmLog()->toPlainText().isEmpty());
    EXPECT_EQ(tela.btnEnviarEmails()->text(), "Enviar Emails");

    sistema->GravarParametro(QStringLiteral("SMTP"), QStringLiteral("AUTENTICAR"), QStringLiteral("1"));
    // The window reads AUTENTICAR when it is built, so a new window is needed to see the changed
    // value.
    TfrmEnviarEmailPadrao comLogin(*sistema);
    EXPECT_TRUE(comLogin.edtSenha()->isEnabled());
    comLogin.edtSenha()->clear();
    comLogin.envio().destinatarios.adicionar(QStringLiteral("a@b.com"), QStringLiteral("Manual"));
    comLogin.definirAssunto(QStringLiteral("Aviso"));
    comLogin.btnEnviarEmailsClick();
    EXPECT_EQ(caixas.alertas.last(), "Informe a Senha do SMTP.");
}

// AUTENTICAR=0: the message goes out without a login, the password field left empty, and the server reads no AUTH.
TEST_F(FEnviarEmailTest, WithoutLoginSendsWithAnEmptyPasswordAndNoAuth)
{
    ServidorSmtp servidor({});
    smtp(servidor.porta());
    TfrmEnviarEmailPadrao tela(*sistema);
    tela.edtSenha()->clear();
    tela.adicionarManual(QStringLiteral("ana@cliente.com"));
    tela.definirAssunto(QStringLiteral("Aviso"));
    tela.definirMensagem(QStringLiteral("<p>Pedido enviado</p>"));
    tela.btnEnviarEmailsClick();

    EXPECT_TRUE(caixas.alertas.isEmpty()) << caixas.alertas.join('\n').toStdString();
    EXPECT_EQ(tela.mmLog()->toPlainText(),
              "   Enviando email para ana@cliente.com\n   Email enviado com sucesso para ana@cliente.com");
    EXPECT_EQ(servidor.mensagens().size(), 1);
    // The AUTH check ignores case, so a lowercase auth command would also fail the test.
    EXPECT_TRUE(servidor.comandos().filter(QRegularExpression(QStringLiteral("^AUTH"), QRegularExpression::CaseInsensitiveOption))
                    .isEmpty());
}

} // namespace
