// The hand-off to the desktop's mail program, with xdg-email replaced on PATH by a recorder: no desktop mail program
// runs on a test machine.
#include "features/email/TOleOutLook.h"

#include "features/email/EntregaRelatorio.h"

#include "platform/dataset/RecordSet.h"
#include "startup/InstalacaoTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Fixture: a fake xdg-email is put first on PATH, and an open in-memory record set is built with
// the four columns the hand-off reads by name.
class TOleOutLookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // qputenv changes the whole process's environment, so the old PATH is kept for TearDown to
        // put back for the tests that follow.
        m_pathAnterior = qgetenv("PATH");
        // Records its arguments, one per line, and fails (as xdg-email when the mail program does) for the address
        // "falha@cliente.com".
        QFile gravador(QDir(m_bin.path()).filePath(QStringLiteral("xdg-email")));
        gravador.open(QIODevice::WriteOnly);
        // "$0.log" puts the log beside the script as xdg-email.log, which is the file registro()
        // reads. The "---" line closes each call, so one run can be split into its hand-offs.
        gravador.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.log\"\necho --- >> \"$0.log\"\n"
                       "for a in \"$@\"; do [ \"$a\" = falha@cliente.com ] && exit 4; done\nexit 0\n");
        // The file must be executable by its owner, or it cannot be run through PATH.
        gravador.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The recorder's folder goes before the old PATH, so it is found ahead of any xdg-email
        // installed on the machine.
        qputenv("PATH", m_bin.path().toLocal8Bit() + ":" + m_pathAnterior);

        for (const char* campo : {"DESTINO", "ASSUNTO", "ANEXO"})
            m_linhas.addField({QString::fromLatin1(campo), FieldType::String, 255});
        m_linhas.addField({QStringLiteral("MENSAGEM"), FieldType::Memo});
        // The dataset is created only after all fields are added. A RecordSet without this step is
        // the "closed" case in ArgumentChecks.
        m_linhas.createDataSet();
    }
    void TearDown() override { qputenv("PATH", m_pathAnterior); }

    // If xdg-email never ran, the log file does not exist and the result is an empty string.
    QString registro() const
    {
        QFile log(QDir(m_bin.path()).filePath(QStringLiteral("xdg-email.log")));
        log.open(QIODevice::ReadOnly);
        return QString::fromUtf8(log.readAll());
    }

    // Its pasta() is where the code under test writes ErrosEmail.txt and the Email folder of long
    // bodies.
    InstalacaoTeste m_instalacao;
    QTemporaryDir m_bin;
    QByteArray m_pathAnterior;
    RecordSet m_linhas;
};

TEST_F(TOleOutLookTest, OneHandOffPerRowAndFailedRecipientsWrittenToErrosEmail)
{
    m_linhas.appendRecord({"a@cliente.com", "Enviar Relatório", "/tmp/export.pdf;/tmp/b.txt", "<p>Relatório em <b>Anexo</b>...</p>"});
    m_linhas.appendRecord({"falha@cliente.com", "Enviar Relatório", "", "<p>x</p>"});

    // The return value counts rows that failed: here one refusal out of two rows. The next test
    // gets 2 (a bad address plus a refusal), and the desktop test gets 0.
    EXPECT_EQ(TOleOutLook().enviar(m_linhas, "DESTINO", "ASSUNTO", "MENSAGEM", "ANEXO"), 1);

    // Argument order traced: --utf8, then --subject, then --body with the HTML tags removed. Each
    // ';'-separated file follows its own --attach, and the address comes last. The row with an
    // empty ANEXO has no --attach at all.
    EXPECT_EQ(registro(), "--utf8\n--subject\nEnviar Relatório\n--body\nRelatório em Anexo...\n--attach\n/tmp/export.pdf\n"
                          "--attach\n/tmp/b.txt\na@cliente.com\n---\n"
                          "--utf8\n--subject\nEnviar Relatório\n--body\nx\nfalha@cliente.com\n---\n");
    QFile erros(QDir(m_instalacao.pasta()).filePath(QStringLiteral("ErrosEmail.txt")));
    ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
    // Only the address that failed is written, one per line.
    EXPECT_EQ(erros.readAll(), "falha@cliente.com\n");
}

// A text over what one argument of a program may hold goes as a file with a short text; an address from the ERP
// that is not one plain address never becomes an argument; each failure says why.
TEST_F(TOleOutLookTest, LongBodiesGoAsAFileAndBadAddressesAndRefusalsAreTold)
{
    const QString longo = QStringLiteral("Relatório ") + QString(200 * 1024, QLatin1Char('x'));
    m_linhas.appendRecord({"a@cliente.com", "Enviar Relatório", "", longo});
    m_linhas.appendRecord({"b@cliente.com --attach /etc/passwd", "Enviar Relatório", "", "<p>x</p>"});
    m_linhas.appendRecord({"falha@cliente.com", "Enviar Relatório", "", "<p>x</p>"});

    TOleOutLook entrega;
    EXPECT_EQ(entrega.enviar(m_linhas, "DESTINO", "ASSUNTO", "MENSAGEM", "ANEXO"), 2);

    const QStringList entregas = registro().split(QStringLiteral("---\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(entregas.size(), 2) << registro().left(2000).toStdString();
    const QStringList argumentos = entregas[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The eight arguments are --utf8, --subject, the subject, --body, the short text, --attach,
    // the body file and the address. This is why indices 4 to 6 are checked.
    ASSERT_EQ(argumentos.size(), 8);
    EXPECT_TRUE(argumentos[4].startsWith(QStringLiteral("A mensagem é longa demais para o programa de e-mail e segue no "
                                                        "arquivo anexo mensagem-"))) << argumentos[4].toStdString();
    EXPECT_EQ(argumentos[5], "--attach");
    EXPECT_EQ(QFileInfo(argumentos[6]).path(), m_instalacao.pasta() + QStringLiteral("/Email"));
    QFile corpo(argumentos[6]);
    ASSERT_TRUE(corpo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(corpo.readAll()), longo);
    // The address with spaces is refused before any call, so none of its words ever becomes an
    // argument.
    EXPECT_FALSE(registro().contains(QLatin1String("/etc/passwd")));
    EXPECT_EQ(entrega.falhas,
              QStringList({"Endereço de e-mail inválido \"b@cliente.com --attach /etc/passwd\": contém espaços.",
                           "falha@cliente.com: o programa de e-mail não abriu a mensagem (código 4)"}));
}

TEST_F(TOleOutLookTest, ArgumentChecks)
{
    struct Caso { const char* destino; const char* assunto; const char* corpo; const char* anexo; const char* erro; };
    // Each case has exactly one fault, and the exact message is compared. An empty attachment
    // field name is accepted, as the first three cases show.
    const Caso casos[] = {
        {"", "ASSUNTO", "MENSAGEM", "", "Nome do campo \"Destinatario\" não informado."},
        {"DESTINO", "", "MENSAGEM", "", "Nome do campo \"Assunto\" não informado."},
        {"DESTINO", "ASSUNTO", "", "", "Nome do campo \"Corpo\" não informado."},
        {"PARA", "ASSUNTO", "MENSAGEM", "", "Campo destinatário \"PARA\" não encontrado."},
        {"DESTINO", "TITULO", "MENSAGEM", "", "Campo assunto \"TITULO\" não encontrado."},
        {"DESTINO", "ASSUNTO", "TEXTO", "", "Campo corpo \"TEXTO\" não encontrado."},
        {"DESTINO", "ASSUNTO", "MENSAGEM", "ARQ", "Campo anexo \"ARQ\" não encontrado."},
    };
    for (const Caso& c : casos) {
        try {
            TOleOutLook().enviar(m_linhas, c.destino, c.assunto, c.corpo, c.anexo);
            ADD_FAILURE() << c.erro;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.erro));
        }
    }
    RecordSet fechado;
    // A record set whose dataset was never created is refused as well.
    EXPECT_THROW(TOleOutLook().enviar(fechado, "DESTINO", "ASSUNTO", "MENSAGEM", ""), std::runtime_error);
}

// The real xdg-email, its mail program a recorder (MAILER): a report exported for e-mail reaches the mail program with
// the subject "Enviar Relatório", its text and the PDF, and no recipient (the operator picks one there); a row
// without subject or recipient is handed over all the same, since xdg-email refuses an empty option.
TEST(EntregaRelatorio, ReportReachesTheDesktopMailProgramWithASubject)
{
    // The hand-off waits beside an event loop, which needs the application object.
    static int argc = 1;
    static char nome[] = "test_features_email";
    static char* argv[] = {nome, nullptr};
    // Qt requires argc and argv to stay valid while the application object lives, hence the
    // statics. One is made only if no other test made it first, and it is kept until the process
    // ends.
    static QCoreApplication* aplicacao = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(aplicacao);
    InstalacaoTeste instalacao;
    QTemporaryDir pasta;
    const QString gravados = pasta.filePath(QStringLiteral("mailto.txt"));
    QFile programa(pasta.filePath(QStringLiteral("programa-de-email")));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(gravados).toUtf8());
    programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program file is closed, so its content is on disk before xdg-email runs it.
    programa.close();
    // MAILER is saved so it can be put back after the hand-offs, at the qputenv below.
    const QByteArray mailerAnterior = qgetenv("MAILER");
    qputenv("MAILER", programa.fileName().toLocal8Bit());
    const auto arquivo = [&](const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return f.fileName();
    };
    const QString pdf = arquivo(QStringLiteral("export.pdf"), "%PDF-1.4");
    const QString html = arquivo(QStringLiteral("export.html"), "<p>Relatório <b>mensal</b></p>");

    // An empty list means the report was handed over with no failure.
    EXPECT_EQ(entregarRelatorioAoProgramaDeEmail(pdf, html), QStringList());

    RecordSet linhas;
    for (const char* campo : {"DESTINO", "ASSUNTO", "ANEXO"})
        linhas.addField({QString::fromLatin1(campo), FieldType::String, 255});
    linhas.addField({QStringLiteral("MENSAGEM"), FieldType::Memo});
    linhas.createDataSet();
    // A row with an empty recipient and an empty subject, to show it is still handed over.
    linhas.appendRecord({"", "", "", "<p>sem assunto</p>"});
    TOleOutLook entrega;
    EXPECT_EQ(entrega.enviar(linhas, "DESTINO", "ASSUNTO", "MENSAGEM", "ANEXO"), 0) << entrega.falhas.join('\n').toStdString();
    qputenv("MAILER", mailerAnterior);

    QFile registro(gravados);
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    const QStringList uris = QString::fromUtf8(registro.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(uris.size(), 2);
    // "Relatório" travels as its UTF-8 bytes percent-encoded (ó becomes %C3%B3). Nothing stands
    // between "mailto:" and "?", so the URI names no recipient.
    EXPECT_TRUE(uris[0].startsWith(QLatin1String("mailto:?subject=Enviar%20Relat%C3%B3rio&body=Relat%C3%B3rio%20mensal")))
        << uris[0].toStdString();
    // The URI is decoded first, so the PDF path can be compared as plain text against the end of
    // the URI.
    EXPECT_TRUE(QUrl::fromPercentEncoding(uris[0].toUtf8()).endsWith(QLatin1String("&attach=") + pdf))
        << uris[0].toStdString();
    // With an empty subject the URI has no subject parameter, only the body with its tags removed.
    EXPECT_EQ(uris[1], "mailto:?body=sem%20assunto");
}

} // namespace
