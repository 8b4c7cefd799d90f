// The release-note viewer against a real HTTP server on 127.0.0.1.
#include "features/updatelog/widgets/FLogVersoes.h"

#include "framework/MenuTela.h"
#include "platform/dataset/RecordSet.h"
#include "startup/InstalacaoTeste.h"
#include "support/AplicacaoWidgets.h"
#include "support/HttpTestServer.h"
#include "support/RecordingMessageBoxes.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

const QString kCaminho = QStringLiteral("/services/index.php/aplicativolog/listar");

QByteArray notas(const QByteArray& itens)
{
    return "{\"success\": true, \"message\": \"\", \"result\": [" + itens + "]}";
}

const QByteArray kTresNotas = notas(
    R"({"versao": 5, "data": "10/12/2026", "descricao": "<p>CORRECAO DA ETIQUETA</p>", "empresa": ""},)"
    R"({"versao": 7, "data": "11/12/2026 08:30:00", "descricao": "<p>Nova tela ABC</p>", "empresa": "0001"},)"
    R"({"versao": 9, "data": "12/12/2026", "descricao": "<p>Só da outra ABC</p>", "empresa": "0002"})");

class LogVersoesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        garantirAplicacao();
        inst.parametros(QStringLiteral("[WEBSERVICE]\nURL=%1/\n").arg(servidor.baseUrl()));
    }
    void responder(const QByteArray& corpo, int status = 200, int esperaMs = 0)
    {
        servidor.setResponse(kCaminho, {status, corpo, "application/json", esperaMs});
    }
    QStringList versoes(TfrmLogVersoes& tela)
    {
        QStringList lista;
        for (int linha = 0; linha < tela.log().notas().recordCount(); ++linha)
            lista << tela.log().notas().textAt(linha, 0);
        return lista;
    }
    // The window once its notes have arrived (or their failure was told): they come after it is built.
    std::unique_ptr<TfrmLogVersoes> abrir(const QString& usuario = QStringLiteral("OPERADOR"), QWidget* dono = nullptr)
    {
        auto tela = std::make_unique<TfrmLogVersoes>(dono, QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia"),
                                                     usuario, QStringLiteral("0001"), 7);
        esperar(*tela);
        return tela;
    }
    static void esperar(TfrmLogVersoes& tela)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tela.buscando(); }, 30000)) << "the notes never arrived";
    }
    // The error box of a window whose fetch failed: it closes, listing nothing.
    QString erroAoAbrir()
    {
        RecordingMessageBoxes caixas;
        const auto tela = abrir();
        EXPECT_TRUE(tela->log().notas().isEmpty());
        return caixas.erros.join(u'\n');
    }

    InstalacaoTeste inst;
    HttpTestServer servidor;
};

TEST_F(LogVersoesTest, PostsTheProgramAndScreenAndKeepsTheCompanysNotes)
{
    responder(kTresNotas);
    const auto janela = abrir();
    TfrmLogVersoes& tela = *janela;

    const auto recebidos = servidor.received();
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].method, "POST");
    EXPECT_EQ(recebidos[0].body, "programa=VEK&form=FRMCONFERENCIA");
    EXPECT_EQ(versoes(tela), QStringList({"5", "7"}));
    EXPECT_EQ(tela.CaminhoTela, "Varnek.exe/Log Alteracoes");
    EXPECT_EQ(tela.descricao()->toPlainText(), "CORRECAO DA ETIQUETA");

    tela.grade()->setCurrentIndex(tela.grade()->model()->index(1, 0));
    EXPECT_EQ(tela.descricao()->toPlainText(), "Nova tela ABC");

    EXPECT_EQ(versoes(*abrir(QString::fromLatin1(UsuarioSuporteFabricante))), QStringList({"5", "7", "9"}));
}

TEST_F(LogVersoesTest, FilterAndClearAndTheMarking)
{
    responder(kTresNotas);
    const auto janela = abrir(QString::fromLatin1(UsuarioSuporteFabricante));
    TfrmLogVersoes& tela = *janela;
    QTest::keyClicks(tela.edtFiltro(), QStringLiteral("abc"));
    EXPECT_EQ(tela.edtFiltro()->text(), "ABC");
    tela.btnFiltrarClick();
    EXPECT_EQ(versoes(tela), QStringList({"7", "9"}));
    // The box shows upper case; the notes are written in both, and both are found.
    tela.edtFiltro()->clear();
    QTest::keyClicks(tela.edtFiltro(), QStringLiteral("tela"));
    EXPECT_EQ(tela.edtFiltro()->text(), "TELA");
    tela.btnFiltrarClick();
    EXPECT_EQ(versoes(tela), QStringList({"7"}));
    tela.edtFiltro()->clear();
    tela.btnFiltrarClick();
    EXPECT_EQ(versoes(tela), QStringList({"5", "7", "9"}));

    EXPECT_FALSE(LogVersoes::naoInstalada(7, 7));
    EXPECT_TRUE(LogVersoes::naoInstalada(8, 7));
}

TEST_F(LogVersoesTest, AnEmptyResultOpensAnEmptyList)
{
    responder(notas(""));
    const auto tela = abrir();
    EXPECT_TRUE(versoes(*tela).isEmpty());
    EXPECT_TRUE(tela->descricao()->toPlainText().isEmpty());
}

TEST_F(LogVersoesTest, FailuresAreToldInTheErrorBoxAndListNothing)
{
    struct Caso { const char* nome; QByteArray corpo; int status; const char* trecho; };
    const Caso casos[] = {
        {"success falso", R"({"success": false, "message": "Programa desconhecido"})", 200, "Programa desconhecido"},
        // A refusal without a reason still says it is one, never an empty box.
        {"success falso sem motivo", R"({"success": false, "message": " "})", 200,
         "O serviço de atualizações recusou o pedido sem informar o motivo."},
        {"success falso sem message", R"({"success": false})", 200, "recusou o pedido sem informar o motivo"},
        {"não é JSON", "<html>erro</html>", 200, "Resposta inválida"},
        {"data inválida", notas(R"({"versao": 1, "data": "31/02/2026", "descricao": "", "empresa": ""})"), 200,
         "não é uma data válida"},
        {"erro HTTP", "falhou", 500, "HTTP 500"},
    };
    for (const Caso& caso : casos) {
        responder(caso.corpo, caso.status);
        EXPECT_TRUE(erroAoAbrir().contains(QString::fromUtf8(caso.trecho))) << caso.nome << ": " << erroAoAbrir().toStdString();
    }

    inst.parametros(QStringLiteral("[WEBSERVICE]\nURL=\n"));
    EXPECT_TRUE(erroAoAbrir().contains(QLatin1String("[WEBSERVICE] URL"))) << erroAoAbrir().toStdString();
}

// A service that never answers: the window is built at once and keeps handling events; the wait ends in an error.
TEST_F(LogVersoesTest, AServerThatNeverAnswersEndsInAnErrorWhileTheWindowIsUp)
{
    responder(kTresNotas, 200, 60000);
    RecordingMessageBoxes caixas;
    TfrmLogVersoes tela(nullptr, QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia"), QStringLiteral("OPERADOR"),
                        QStringLiteral("0001"), 7);
    EXPECT_TRUE(tela.buscando());
    EXPECT_EQ(tela.descricao()->placeholderText(), QString::fromUtf8("Consultando o serviço de atualizações..."));
    QSignalSpy terminou(&tela, &TfrmLogVersoes::buscaTerminada);
    tela.show();
    esperar(tela);
    EXPECT_EQ(terminou.count(), 1);
    EXPECT_FALSE(tela.isVisible()) << "a failed fetch closes the window";
    ASSERT_EQ(caixas.erros.size(), 1);
    EXPECT_FALSE(caixas.erros[0].isEmpty());
}

// The owner closed while the service is slow takes the window with it; the late answer is dropped.
TEST_F(LogVersoesTest, AWindowDeletedBeforeTheAnswerArrivesIsNeverTouched)
{
    responder(kTresNotas, 200, 1500);
    auto* dono = new QWidget;
    auto* tela = new TfrmLogVersoes(dono, QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia"),
                                    QStringLiteral("OPERADOR"), QStringLiteral("0001"), 7);
    QSignalSpy terminou(tela, &TfrmLogVersoes::buscaTerminada);
    delete dono;
    // A second window asked after the first is answered after it: once it has its notes, the first answer has come
    // and gone.
    const auto depois = abrir();
    EXPECT_EQ(versoes(*depois), QStringList({"5", "7"}));
    EXPECT_EQ(servidor.received().size(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(terminou.count(), 0);
}

// The rows of versions above the program's release are painted light red, as drawn (a grab of the grid); the
// others keep the grid's own colours, and the selected marked row is blue.
TEST_F(LogVersoesTest, VersoesAcimaDoReleasePintadasDeVermelhoClaro)
{
    responder(kTresNotas);
    TfrmLogVersoes tela(nullptr, QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia"),
                        QString::fromLatin1(UsuarioSuporteFabricante), QStringLiteral("0001"), 6);
    esperar(tela);
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    QTableView* grade = tela.grade();
    grade->clearSelection();
    const auto cor = [&](int linha) {
        const QImage imagem = grade->viewport()->grab().toImage();
        const QRect celula = grade->visualRect(grade->model()->index(linha, 2));
        return QColor(imagem.pixel(celula.right() - 3, celula.center().y())).rgb();
    };
    EXPECT_NE(cor(0), qRgb(255, 128, 128));   // version 5
    EXPECT_EQ(cor(1), qRgb(255, 128, 128));   // version 7
    EXPECT_EQ(cor(2), qRgb(255, 128, 128));   // version 9
    grade->selectRow(2);
    EXPECT_EQ(cor(2), qRgb(0, 128, 255));
}

} // namespace
