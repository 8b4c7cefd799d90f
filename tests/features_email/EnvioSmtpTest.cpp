// Direct sending against a real SMTP server on 127.0.0.1, the messages read back with Python's MIME parser.
#include "features/email/EnvioSmtp.h"

#include "startup/InstalacaoTeste.h"
#include "support/ServidorSmtp.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray parteDados(const QJsonObject& parte)
{
    return QByteArray::fromBase64(parte[QStringLiteral("dados")].toString().toLatin1());
}

QString tipos(const QJsonObject& mensagem)
{
    QStringList lista;
    for (const auto& parte : mensagem[QStringLiteral("partes")].toArray())
        lista << parte.toObject()[QStringLiteral("tipo")].toString();
    return lista.join(QLatin1Char(','));
}

class EnvioSmtpTest : public ::testing::Test
{
protected:
    ConfiguracaoEnvio configuracao(int porta) const
    {
        ConfiguracaoEnvio c;
        c.smtp.host = QStringLiteral("127.0.0.1");
        c.smtp.porta = porta;
        c.remetente = QStringLiteral("expedicao@loja.com.br");
        c.nomeRemetente = QStringLiteral("Expedição Loja");
        return c;
    }
    QString arquivo(const QString& nome, const QByteArray& conteudo) const
    {
        QFile f(QDir(m_pasta.path()).filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return f.fileName();
    }

    QTemporaryDir m_pasta;
    QStringList m_log;
    std::function<void(const QString&)> log = [this](const QString& linha) { m_log << linha; };
};

TEST_F(EnvioSmtpTest, OneMessagePerRecipientWithAttachmentPicturesAndARefusedRecipientLogged)
{
    ServidorSmtp servidor({{}, {}, false, {QStringLiteral("recusado@cliente.com")}});
    const QString pdf = arquivo(QStringLiteral("export.pdf"), QByteArray("%PDF-1.4 relatorio\0\xff", 21));
    const QString foto1 = arquivo(QStringLiteral("a.jpg"), "jpeg-um");
    const QString foto2 = arquivo(QStringLiteral("b.jpg"), "jpeg-dois");
    const Email email{QStringLiteral("Enviar Relatório"),
                      QStringLiteral("<p>Relatório em Anexo...</p><img src=\"%1\"><img src=\"file://%2\">").arg(foto1, foto2),
                      QLatin1Char('"') + pdf + QLatin1Char('"')};

    enviarEmailsSmtp(configuracao(servidor.porta()),
                     {QStringLiteral("a@cliente.com"), QStringLiteral("recusado@cliente.com"), QStringLiteral("c@cliente.com")},
                     email, log);

    ASSERT_EQ(m_log.size(), 7) << m_log.join('\n').toStdString();
    EXPECT_EQ(m_log[0], "   Enviando email para a@cliente.com");
    EXPECT_EQ(m_log[1], "   Email enviado com sucesso para a@cliente.com");
    EXPECT_EQ(m_log[2], "   Enviando email para recusado@cliente.com");
    EXPECT_EQ(m_log[3], "   Falha no envio para recusado@cliente.com");
    EXPECT_TRUE(m_log[4].startsWith("   ERRO: ")) << m_log[4].toStdString();
    EXPECT_EQ(m_log[6], "   Email enviado com sucesso para c@cliente.com");

    const QJsonArray mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 2);
    const QJsonObject m = mensagens[1].toObject();
    EXPECT_EQ(m["envelope"].toArray().first().toString(), "c@cliente.com");
    EXPECT_EQ(m["to"].toString(), "c@cliente.com");
    EXPECT_EQ(m["subject"].toString(), "Enviar Relatório");
    EXPECT_EQ(m["from"].toString(), "Expedição Loja <expedicao@loja.com.br>");
    EXPECT_EQ(m["replyTo"].toString(), "expedicao@loja.com.br");
    EXPECT_EQ(m["tipo"].toString(), "multipart/mixed");
    EXPECT_EQ(m["disposicao"].toString(), "inline");
    EXPECT_EQ(tipos(m), "application/pdf,image/jpeg,image/jpeg,text/plain,text/html");

    const QJsonArray partes = m["partes"].toArray();
    EXPECT_EQ(partes[0].toObject()["nome"].toString(), "export.pdf");
    EXPECT_EQ(parteDados(partes[0].toObject()), QByteArray("%PDF-1.4 relatorio\0\xff", 21));
    EXPECT_EQ(partes[1].toObject()["contentId"].toString(), "<000001>");
    EXPECT_EQ(partes[1].toObject()["disposicao"].toString(), "inline");
    EXPECT_EQ(parteDados(partes[1].toObject()), "jpeg-um");
    EXPECT_EQ(partes[2].toObject()["contentId"].toString(), "<000002>");
    EXPECT_EQ(parteDados(partes[2].toObject()), "jpeg-dois");
    EXPECT_TRUE(parteDados(partes[3].toObject()).isEmpty());
    EXPECT_EQ(QString::fromUtf8(parteDados(partes[4].toObject())),
              "<p>Relatório em Anexo...</p><img src=\"cid:000001\"><img src=\"cid:000002\">");
}

TEST_F(EnvioSmtpTest, ImplicitTlsWithLoginAndAPlainMessageHasOnlyTheTwoTextParts)
{
    ServidorSmtp servidor({QStringLiteral("loja"), QStringLiteral("s3nha"), true, {}});
    ConfiguracaoEnvio c = configuracao(servidor.porta());
    c.smtp.tlsImplicito = true;
    c.smtp.certificados = servidor.certificado();
    c.smtp.autenticar = true;
    c.smtp.usuario = QStringLiteral("loja");
    c.smtp.senha = QStringLiteral("s3nha");

    enviarEmailsSmtp(c, {QStringLiteral("a@cliente.com")}, {QStringLiteral("Aviso"), QStringLiteral("<b>Oi</b>"), {}}, log);

    const QJsonArray mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 1) << m_log.join('\n').toStdString();
    EXPECT_EQ(tipos(mensagens[0].toObject()), "text/plain,text/html");
}

// An address from the ERP with a line break would smuggle commands to the server: it is refused and logged like a
// failed recipient, the others are sent, and the server reads no other command. A quote in the attached file's name
// reaches the header escaped and the file is read by its own path.
TEST_F(EnvioSmtpTest, BadAddressesAreRefusedInTheLogAndTheServerSeesNoExtraCommand)
{
    ServidorSmtp servidor({});
    const QString pdf = arquivo(QStringLiteral("rel\"at.pdf"), "%PDF-1.4");
    enviarEmailsSmtp(configuracao(servidor.porta()),
                     {QStringLiteral("a@cliente.com"), QStringLiteral("a@b.com\r\nRCPT TO:<x@evil.com>"),
                      QStringLiteral("b@cliente.com>\r\nDATA"), QStringLiteral("c@cliente.com")},
                     {QStringLiteral("Nota"), QStringLiteral("<p>x</p>"), pdf}, log);

    ASSERT_EQ(m_log.size(), 10) << m_log.join('\n').toStdString();
    EXPECT_EQ(m_log[2], "   Enviando email para a@b.com\\r\\nRCPT TO:<x@evil.com>");
    EXPECT_EQ(m_log[3], "   Falha no envio para a@b.com\\r\\nRCPT TO:<x@evil.com>");
    EXPECT_EQ(m_log[4], "   ERRO: Endereço de e-mail inválido \"a@b.com\\r\\nRCPT TO:<x@evil.com>\": contém caracteres de "
                        "controle (quebra de linha).");
    EXPECT_TRUE(m_log[7].startsWith("   ERRO: Endereço de e-mail inválido \"b@cliente.com>")) << m_log[7].toStdString();
    EXPECT_EQ(m_log[9], "   Email enviado com sucesso para c@cliente.com");

    QStringList destinatarios;
    for (const QString& comando : servidor.comandos()) {
        EXPECT_FALSE(comando.contains(QLatin1String("evil"))) << comando.toStdString();
        if (comando.startsWith(QLatin1String("RCPT")))
            destinatarios << comando;
    }
    EXPECT_EQ(destinatarios, QStringList({"RCPT TO:<a@cliente.com>", "RCPT TO:<c@cliente.com>"}));
    const QJsonArray mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 2);
    const QJsonObject anexo = mensagens[0].toObject()["partes"].toArray()[0].toObject();
    EXPECT_EQ(anexo["nome"].toString(), "rel\"at.pdf");
    EXPECT_EQ(parteDados(anexo), "%PDF-1.4");
}

// An address with accents goes out in UTF-8 (envelope and header) to a server that offers SMTPUTF8; any other
// server never sees it and the log says why.
TEST_F(EnvioSmtpTest, AccentedAddressesOnlyToAServerThatOffersSmtpUtf8)
{
    for (const bool utf8 : {false, true}) {
        ServidorSmtp servidor({{}, {}, false, {}, utf8});
        m_log.clear();
        enviarEmailsSmtp(configuracao(servidor.porta()), {QStringLiteral("joão@cliente.com.br")},
                         {QStringLiteral("Nota"), QStringLiteral("<p>x</p>"), {}}, log);
        const QJsonArray mensagens = servidor.mensagens();
        if (!utf8) {
            EXPECT_TRUE(mensagens.isEmpty());
            ASSERT_EQ(m_log.size(), 3) << m_log.join('\n').toStdString();
            EXPECT_TRUE(m_log[2].contains(QStringLiteral("não aceita SMTPUTF8"))) << m_log[2].toStdString();
            EXPECT_FALSE(servidor.comandos().join('\n').contains(QLatin1String("RCPT"))) << servidor.comandos().join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(mensagens.size(), 1) << m_log.join('\n').toStdString();
        EXPECT_EQ(mensagens[0].toObject()["envelope"].toArray().first().toString(), "joão@cliente.com.br");
        EXPECT_EQ(mensagens[0].toObject()["to"].toString(), "joão@cliente.com.br");
        EXPECT_TRUE(servidor.comandos().filter(QStringLiteral("MAIL FROM")).value(0).endsWith(QLatin1String("SMTPUTF8")))
            << servidor.comandos().join('\n').toStdString();
    }
}

// A failure to connect or log in ends the sending with the library's error, and so does a sender that cannot be
// used; no recipient is tried.
TEST_F(EnvioSmtpTest, ConnectionFailuresEndTheSendingWithTheirMessage)
{
    ServidorSmtp servidor({QStringLiteral("loja"), QStringLiteral("s3nha"), false, {}});
    struct Caso { const char* nome; int porta; const char* senha; const char* remetente; const char* trecho; };
    const Caso casos[] = {
        {"senha errada", servidor.porta(), "errada", "expedicao@loja.com.br", "Login denied"},
        {"servidor parado", ServidorSmtp::portaLivre(), "s3nha", "expedicao@loja.com.br", "Couldn't connect"},
        {"remetente com quebra", servidor.porta(), "s3nha", "expedicao@loja.com.br\r\nRCPT TO:<x@evil.com>",
         "EMAIL_REMETENTE"},
        {"remetente acentuado", servidor.porta(), "s3nha", "expedição@loja.com.br", "SMTPUTF8"},
    };
    for (const Caso& caso : casos) {
        ConfiguracaoEnvio c = configuracao(caso.porta);
        c.remetente = QString::fromUtf8(caso.remetente);
        c.smtp.autenticar = true;
        c.smtp.usuario = QStringLiteral("loja");
        c.smtp.senha = QString::fromLatin1(caso.senha);
        m_log.clear();
        try {
            enviarEmailsSmtp(c, {QStringLiteral("a@cliente.com")}, {QStringLiteral("x"), QStringLiteral("y"), {}}, log);
            ADD_FAILURE() << caso.nome << ": nenhum erro";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(caso.trecho), Qt::CaseInsensitive))
                << caso.nome << ": " << e.what();
        }
        EXPECT_TRUE(m_log.isEmpty()) << caso.nome;
    }
    EXPECT_TRUE(servidor.mensagens().isEmpty());
    EXPECT_TRUE(servidor.comandos().filter(QStringLiteral("RCPT")).isEmpty());
}

} // namespace
