// The rules of the e-mail window that need no server: recipients, the checks before sending, the SMTP settings.
#include "features/email/ConfiguracaoSmtp.h"
#include "features/email/EnderecoEmail.h"
#include "features/email/ImagensHtml.h"
#include "features/email/ListaDestinatarios.h"
#include "features/email/ValidacaoEnvio.h"

#include "startup/InstalacaoTeste.h"

#include <QHash>
#include <gtest/gtest.h>

TEST(ListaDestinatarios, AddressesListedOnceInLowerCaseAndInOrder)
{
    ListaDestinatarios lista;
    // Addresses are compared in lower case, so a second entry that differs only in case is
    // refused, and so is a blank one.
    EXPECT_TRUE(lista.adicionar(QStringLiteral("Zeca@Loja.com"), QStringLiteral("Manual")));
    EXPECT_FALSE(lista.adicionar(QStringLiteral("zeca@loja.com"), QStringLiteral("Cliente")));
    EXPECT_FALSE(lista.adicionar(QStringLiteral("  "), QStringLiteral("Cliente")));
    EXPECT_TRUE(lista.adicionar(QStringLiteral("ana@loja.com"), QStringLiteral("Fornecedor")));
    // The second address added comes first, so the list keeps an order of its own rather than
    // insertion order, and shows addresses lowercased.
    EXPECT_EQ(lista.enderecos(), QStringList({"ana@loja.com", "zeca@loja.com"}));

    // Moving the record cursor to the first row makes that address the current record, which
    // removerAtual then deletes.
    lista.registros().first();
    lista.removerAtual();
    EXPECT_EQ(lista.enderecos(), QStringList({"zeca@loja.com"}));
}

TEST(EnderecoEmail, OnePlainAddressOrTheReason)
{
    struct Caso { const char* endereco; const char* motivo; };
    // The cases show a fixed precedence: control characters first, then spaces, then several
    // addresses, then the shape. When a tab and a line break both occur, the line break is named.
    // An empty reason means the address is accepted, including one with non-ASCII letters.
    const Caso casos[] = {
        {"ana@loja.com.br", ""},
        {"ana.maria+nf-e@sub.loja-1.com", ""},
        {"joão@exemplo.com.br", ""},
        {"ana@loja.com\r\nRCPT TO:<x@evil.com>", "contém caracteres de controle (quebra de linha)"},
        {"ana@loja.com\n", "contém caracteres de controle (quebra de linha)"},
        {"ana@loja.com\x7f", "contém caracteres de controle (\\x7f)"},
        {"ana\t@loja.com", "contém caracteres de controle (tabulação)"},
        {"ana\t@loja.com\n", "contém caracteres de controle (quebra de linha)"},
        {"ana @loja.com", "contém espaços"},
        {"ana@loja.com,bia@loja.com", "contém mais de um endereço"},
        {"ana@loja.com;bia@loja.com", "contém mais de um endereço"},
        {"ana@bia@loja.com", "contém mais de um endereço"},
        {"", "endereço vazio"},
        {"ana", "não tem a forma nome@domínio"},
        {"@loja.com", "não tem a forma nome@domínio"},
        {"ana@", "não tem a forma nome@domínio"},
        {"ana@localhost", "não tem a forma nome@domínio"},
        {"ana@loja..com", "não tem a forma nome@domínio"},
        {"ana@-loja.com", "não tem a forma nome@domínio"},
        {".ana@loja.com", "não tem a forma nome@domínio"},
        {"Ana <ana@loja.com>", "contém espaços"},
        {"<ana@loja.com>", "não tem a forma nome@domínio"},
        {"\"ana\"@loja.com", "não tem a forma nome@domínio"},
        {"ana@[127.0.0.1]", "não tem a forma nome@domínio"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(problemaEnderecoEmail(QString::fromUtf8(c.endereco)), QString::fromUtf8(c.motivo)) << c.endereco;
    // A local part of 65 characters fails the shape check, while "a@" plus 250 letters plus ".com"
    // is 256 characters and fails on the total length of 254.
    EXPECT_EQ(problemaEnderecoEmail(QString(65, QLatin1Char('a')) + QStringLiteral("@loja.com")),
              "não tem a forma nome@domínio");
    EXPECT_EQ(problemaEnderecoEmail(QStringLiteral("a@") + QString(250, QLatin1Char('b')) + QStringLiteral(".com")),
              "passa de 254 caracteres");

    // Only an address with non-ASCII characters needs the SMTPUTF8 extension.
    EXPECT_TRUE(precisaSmtpUtf8(QStringLiteral("joão@exemplo.com.br")));
    EXPECT_FALSE(precisaSmtpUtf8(QStringLiteral("joao@exemplo.com.br")));
    // Control characters are written as visible escapes so that a message can show the address on
    // one line.
    EXPECT_EQ(enderecoVisivel(QStringLiteral("a\r\n\tb\x01")), "a\\r\\n\\tb\\x01");
}

TEST(ListaDestinatarios, AnAddressThatCannotBeUsedIsRefusedNamingIt)
{
    ListaDestinatarios lista;
    try {
        // The exception names the address lowercased and escaped with enderecoVisivel, followed by
        // the reason.
        lista.adicionar(QStringLiteral("ana@loja.com\r\nRCPT TO:<x@evil.com>"), QStringLiteral("Cliente"));
        ADD_FAILURE() << "aceito";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Endereço de e-mail inválido \"ana@loja.com\\r\\nrcpt to:<x@evil.com>\": "
                                               "contém caracteres de controle (quebra de linha).");
    }
    // The refused address leaves the list empty.
    EXPECT_EQ(lista.quantidade(), 0);
}

TEST(ValidacaoEnvio, ChecksInTheirOrderThePasswordOnlyWhenOneIsNeeded)
{
    struct Caso { bool pedeSenha; const char* senha; int destinatarios; const char* assunto; const char* mensagem; };
    // The checks run in order: password only when pedeSenha, then recipients, then subject. A
    // value of only spaces counts as empty, and an empty result means the mail can be sent.
    const Caso casos[] = {
        {true, " ", 0, "", "Informe a Senha do SMTP."},
        {false, " ", 0, "", "O campo Enviar Para deve ser preenchido!"},
        {true, "x", 0, "", "O campo Enviar Para deve ser preenchido!"},
        {true, "x", 2, " ", "O campo Assunto deve ser preenchido!"},
        {true, "x", 1, "Relatório", ""},
        {false, "", 1, "Relatório", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(validarEnvio(c.pedeSenha, QString::fromUtf8(c.senha), c.destinatarios, QString::fromUtf8(c.assunto)),
                  QString::fromUtf8(c.mensagem)) << c.mensagem;
}

// The password is typed only for a login with a password of the site's own: not with AUTENTICAR=0, nor for the
// maker's account.
TEST(ConfiguracaoSmtp, PasswordAskedOnlyForALoginOfTheSitesOwn)
{
    InstalacaoTeste instalacao;
    instalacao.parametros(QStringLiteral("[EMAIL]\nCONTA_FABRICANTE=envio@fabricante.com.br\n"));
    struct Caso { const char* autenticar; const char* usuario; bool pede; };
    // AUTENTICAR is trimmed, and only 0 turns the login off, while empty or other text still asks.
    // The maker's account, matched without regard to case, is not asked for a password.
    const Caso casos[] = {{"0", "loja@loja.com", false}, {" 0 ", "loja@loja.com", false}, {"1", "loja@loja.com", true},
                          {"2", "loja@loja.com", true},  {"1", "Envio@Fabricante.com.br", false},
                          {"", "loja@loja.com", true},   {"sim", "loja@loja.com", true}};
    for (const Caso& c : casos) {
        const QHash<QString, QString> parametros{{"AUTENTICAR", QString::fromLatin1(c.autenticar)},
                                                 {"USUARIO", QString::fromLatin1(c.usuario)}};
        EXPECT_EQ(pedeSenhaSmtp([&](const QString& nome) { return parametros.value(nome); }), c.pede)
            << c.autenticar << " " << c.usuario;
    }
}

TEST(ImagensHtml, SameSourceTwiceGetsTwoIdentifiersAndEmptySourcesAreLeft)
{
    // Each src gets a new sequential six-digit content id even when the path repeats. The
    // attribute is matched in any case, and an empty src is left unchanged and adds no image.
    const HtmlComImagens h = substituirImagens(QStringLiteral("<img src=\"/f/a.jpg\"><img src=\"\"><img SRC=\"/f/a.jpg\">"));
    EXPECT_EQ(h.html, "<img src=\"cid:000001\"><img src=\"\"><img SRC=\"cid:000002\">");
    ASSERT_EQ(h.imagens.size(), 2);
    EXPECT_EQ(h.imagens[1].contentId, "000002");
    EXPECT_EQ(h.imagens[1].caminho, "/f/a.jpg");
}

TEST(ConfiguracaoSmtp, TlsVersionsAndTheMakersAccount)
{
    InstalacaoTeste instalacao;
    instalacao.parametros(QStringLiteral("[EMAIL]\nCONTA_FABRICANTE=envio@fabricante.com.br\n"));
    QHash<QString, QString> parametros{{"HOST", "smtp.loja"}, {"PORTA", "465"}, {"USUARIO", "loja@loja.com"},
                                       {"AUTENTICAR", "1"}, {"SSL", "S"}, {"VERSAO_SSL", ""}};
    const auto ler = [&] {
        return lerConfiguracaoSmtp([&](const QString& nome) { return parametros.value(nome); }, QStringLiteral("digitada"));
    };

    struct Caso { const char* ssl; const char* versao; bool aceita; bool tls; };
    // With SSL=S an empty version or 2.3 is accepted, while 3 and 2 are refused as obsolete. With
    // SSL=N the version is not checked and TLS is not implicit.
    const Caso casos[] = {{"S", "", true, true}, {"S", "2.3", true, true}, {"S", "3", false, true},
                          {"S", "2", false, true}, {"N", "2", true, false}};
    for (const Caso& c : casos) {
        parametros["SSL"] = QString::fromLatin1(c.ssl);
        parametros["VERSAO_SSL"] = QString::fromLatin1(c.versao);
        try {
            EXPECT_EQ(ler().smtp.tlsImplicito, c.tls) << c.versao;
            EXPECT_TRUE(c.aceita) << c.versao;
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(c.aceita) << c.versao;
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("obsoleta"))) << e.what();
        }
    }

    parametros["SSL"] = QStringLiteral("S");
    parametros["VERSAO_SSL"] = QString();
    const ConfiguracaoEnvio loja = ler();
    // For the site's own account the password typed by the user is used.
    EXPECT_EQ(loja.smtp.senha, "digitada");
    EXPECT_TRUE(loja.smtp.autenticar);
    EXPECT_EQ(loja.smtp.porta, 465);
    parametros["USUARIO"] = QStringLiteral("ENVIO@fabricante.com.br");
    // For the maker's account, matched without regard to case, the typed password is replaced by
    // the one held in the code.
    EXPECT_EQ(ler().smtp.senha, "quibrantestovelas");
    parametros["PORTA"] = QStringLiteral("vinte e cinco");
    // A non-numeric port is an error rather than a fallback to a default.
    EXPECT_THROW(ler(), std::runtime_error);
}
