// Direct sending against a real SMTP server on 127.0.0.1, the messages read back with Python's MIME parser.
#include "features/email/EnvioSmtp.h"
#include "features/email/ListaDestinatarios.h"
#include "platform/mail/MensagemMime.h"
#include "platform/runtime/Encerramento.h"

#include "startup/InstalacaoTeste.h"
#include "support/ServidorSmtp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNEK_SANITIZADO 1
#endif
#endif
#if !defined(VARNEK_SANITIZADO) && defined(__SANITIZE_ADDRESS__)
#define VARNEK_SANITIZADO 1
#endif
#ifndef VARNEK_SANITIZADO
// The sanitizer keeps freed blocks in quarantine: there the process's size says nothing of what is held.
#define VARNEK_SANITIZADO 0
#endif

namespace {

// A line of /proc/self/status in KiB ("VmRSS": now, "VmHWM": the peak since reiniciarPicoDeMemoria).
qint64 memoriaKiB(const char* campo)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith(QByteArray(campo) + ':'))
            return linha.mid(qstrlen(campo) + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

void reiniciarPicoDeMemoria()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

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
    // The text and the HTML are alternatives of one another, the HTML's pictures beside them, the file after.
    EXPECT_EQ(m["estrutura"].toString(),
              "multipart/mixed(multipart/related(multipart/alternative(text/plain,text/html),image/jpeg,image/jpeg),"
              "application/pdf)");

    const QJsonArray partes = m["partes"].toArray();
    EXPECT_EQ(QString::fromUtf8(parteDados(partes[0].toObject())), "Relatório em Anexo...");
    EXPECT_EQ(QString::fromUtf8(parteDados(partes[1].toObject())),
              "<p>Relatório em Anexo...</p><img src=\"cid:000001\"><img src=\"cid:000002\">");
    EXPECT_EQ(partes[2].toObject()["contentId"].toString(), "<000001>");
    EXPECT_EQ(partes[2].toObject()["disposicao"].toString(), "inline");
    EXPECT_EQ(parteDados(partes[2].toObject()), "jpeg-um");
    EXPECT_EQ(partes[3].toObject()["contentId"].toString(), "<000002>");
    EXPECT_EQ(parteDados(partes[3].toObject()), "jpeg-dois");
    EXPECT_EQ(partes[4].toObject()["nome"].toString(), "export.pdf");
    EXPECT_EQ(partes[4].toObject()["disposicao"].toString(), "attachment");
    EXPECT_EQ(parteDados(partes[4].toObject()), QByteArray("%PDF-1.4 relatorio\0\xff", 21));
}

TEST_F(EnvioSmtpTest, ImplicitTlsWithLoginAndAPlainMessageIsTheTwoAlternativesOnly)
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
    EXPECT_EQ(mensagens[0].toObject()["estrutura"].toString(), "multipart/alternative(text/plain,text/html)");
    EXPECT_EQ(tipos(mensagens[0].toObject()), "text/plain,text/html");
    EXPECT_EQ(parteDados(mensagens[0].toObject()["partes"].toArray()[0].toObject()), "Oi");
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
    const QJsonObject anexo = mensagens[0].toObject()["partes"].toArray()[2].toObject();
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

// A server that checks a message before it answers its final "." may take longer than the stall limit: the sending
// waits for that answer as long as the protocol allows, saying how long it has waited, and counts the message sent.
TEST_F(EnvioSmtpTest, ALateAnswerToTheMessageIsAwaitedWithProgress)
{
    ServidorSmtp servidor({{}, {}, false, {}, false, 3});
    ConfiguracaoEnvio c = configuracao(servidor.porta());
    c.smtp.tempoParadoS = 1;
    enviarEmailsSmtp(c, {QStringLiteral("a@cliente.com")}, {QStringLiteral("Nota"), QStringLiteral("<p>x</p>"), {}}, log);

    ASSERT_GE(m_log.size(), 3) << m_log.join('\n').toStdString();
    EXPECT_EQ(m_log.first(), "   Enviando email para a@cliente.com");
    EXPECT_EQ(m_log[1], "   Aguardando a confirmação do servidor para a@cliente.com (1 s)...");
    EXPECT_EQ(m_log.last(), "   Email enviado com sucesso para a@cliente.com");
    EXPECT_EQ(servidor.mensagens().size(), 1);
}

// An answer that never comes is not a failure: the server has the whole message and may deliver it. The log says
// "não confirmado", and the message is never sent again (one message and one RCPT per recipient on the server).
TEST_F(EnvioSmtpTest, AnAnswerThatNeverComesIsNotConfirmedAndNothingIsSentTwice)
{
    ServidorSmtp servidor({{}, {}, false, {}, false, 30});
    ConfiguracaoEnvio c = configuracao(servidor.porta());
    c.smtp.tempoParadoS = 1;
    c.smtp.tempoRespostaFinalS = 2;
    enviarEmailsSmtp(c, {QStringLiteral("a@cliente.com"), QStringLiteral("b@cliente.com")},
                     {QStringLiteral("Nota"), QStringLiteral("<p>x</p>"), {}}, log);

    const QStringList finais = m_log.filter(QRegularExpression(QStringLiteral("^   (Envio |Email|Falha)")));
    EXPECT_EQ(finais, QStringList({"   Envio não confirmado para a@cliente.com", "   Envio não confirmado para b@cliente.com"}))
        << m_log.join('\n').toStdString();
    const QStringList avisos = m_log.filter(QStringLiteral("   AVISO: "));
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("não respondeu em 2 s")) && avisos[0].contains(QStringLiteral("confira")))
        << avisos[0].toStdString();
    EXPECT_EQ(servidor.guardadas(), 2);
    EXPECT_EQ(servidor.comandos().filter(QStringLiteral("RCPT")).size(), 2);
}

// Asked to end (SIGTERM, Ctrl+C) while the server holds its answer, the sending stops at once: the message under way
// is "não confirmado", no other recipient is tried.
TEST_F(EnvioSmtpTest, AskedToEndWhileAwaitingTheAnswerStopsAndTriesNoOther)
{
    ServidorSmtp servidor({{}, {}, false, {}, false, 60});
    std::thread sinal([&] {
        while (servidor.guardadas() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        solicitarEncerramento();
    });
    enviarEmailsSmtp(configuracao(servidor.porta()), {QStringLiteral("a@cliente.com"), QStringLiteral("b@cliente.com")},
                     {QStringLiteral("Nota"), QStringLiteral("<p>x</p>"), {}}, log);
    sinal.join();
    limparEncerramento();

    ASSERT_EQ(m_log.size(), 4) << m_log.join('\n').toStdString();
    EXPECT_EQ(m_log[1], "   Envio não confirmado para a@cliente.com");
    EXPECT_TRUE(m_log[2].contains(QStringLiteral("o programa está sendo encerrado"))) << m_log[2].toStdString();
    EXPECT_EQ(m_log[3], "   Envio interrompido: o programa está sendo encerrado.");
    EXPECT_EQ(servidor.comandos().filter(QStringLiteral("RCPT")).size(), 1);
}

// An attachment is read and encoded as it is sent: a file of 40 MiB arrives whole while the sending process grows by
// far less than the file (reading it whole and encoding it took about four times its size).
TEST_F(EnvioSmtpTest, ALargeAttachmentIsStreamedNotHeldInMemory)
{
    ServidorSmtp servidor({});
    const QString caminho = QDir(m_pasta.path()).filePath(QStringLiteral("grande.bin"));
    QCryptographicHash md5(QCryptographicHash::Md5);
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        QByteArray bloco(1024 * 1024, Qt::Uninitialized);
        quint32 x = 12345;
        for (int mib = 0; mib < 40; ++mib) {
            for (char& b : bloco)
                b = char((x = x * 1103515245u + 12345u) >> 24);
            md5.addData(bloco);
            ASSERT_EQ(arquivo.write(bloco), bloco.size());
        }
    }
    const qint64 antes = memoriaKiB("VmRSS");
    reiniciarPicoDeMemoria();
    enviarEmailsSmtp(configuracao(servidor.porta()), {QStringLiteral("a@cliente.com")},
                     {QStringLiteral("Arquivo"), QStringLiteral("<p>x</p>"), caminho}, log);
    const qint64 crescimento = memoriaKiB("VmHWM") - antes;
    RecordProperty("crescimento_KiB", int(crescimento));

    ASSERT_EQ(m_log.last(), "   Email enviado com sucesso para a@cliente.com") << m_log.join('\n').toStdString();
#if !VARNEK_SANITIZADO
    EXPECT_LT(crescimento, 16 * 1024) << "KiB";
#endif
    const QJsonArray partes = servidor.mensagens()[0].toObject()["partes"].toArray();
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[2].toObject()["tamanho"].toInt(), 40 * 1024 * 1024);
    EXPECT_EQ(partes[2].toObject()["md5"].toString(), QString::fromLatin1(md5.result().toHex()));
}

// A file over the limit of an attachment is told before anything is sent.
TEST_F(EnvioSmtpTest, AnAttachmentOverTheLimitIsToldAndNotSent)
{
    ServidorSmtp servidor({});
    const QString caminho = QDir(m_pasta.path()).filePath(QStringLiteral("enorme.bin"));
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        ASSERT_TRUE(arquivo.resize(MensagemMime::kMaiorArquivo + 1));
    }
    enviarEmailsSmtp(configuracao(servidor.porta()), {QStringLiteral("a@cliente.com")},
                     {QStringLiteral("Arquivo"), QStringLiteral("<p>x</p>"), caminho}, log);
    ASSERT_EQ(m_log.size(), 3) << m_log.join('\n').toStdString();
    EXPECT_EQ(m_log[2], QStringLiteral("   ERRO: O arquivo \"%1\" passa de 50 MiB, o limite de um anexo do e-mail.")
                            .arg(caminho));
    EXPECT_TRUE(servidor.comandos().filter(QStringLiteral("RCPT")).isEmpty());
}

// An address as long as the check allows (up to 254 characters) goes to the server whole, never cut to a field.
TEST_F(EnvioSmtpTest, ALongAddressGoesWhole)
{
    ServidorSmtp servidor({});
    const QString longo = QString(64, QLatin1Char('a')) + QLatin1Char('@') + QString(63, QLatin1Char('b'))
                          + QLatin1Char('.') + QString(63, QLatin1Char('c')) + QStringLiteral(".com.br");
    ListaDestinatarios lista;
    ASSERT_TRUE(lista.adicionar(longo, QStringLiteral("Manual")));
    EXPECT_EQ(lista.enderecos(), QStringList({longo}));
    enviarEmailsSmtp(configuracao(servidor.porta()), lista.enderecos(),
                     {QStringLiteral("Nota"), QStringLiteral("<p>x</p>"), {}}, log);
    const QJsonArray mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 1) << m_log.join('\n').toStdString();
    EXPECT_EQ(mensagens[0].toObject()["envelope"].toArray().first().toString(), longo);
}

} // namespace
