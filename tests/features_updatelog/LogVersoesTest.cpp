// The release-note viewer against a real HTTP server on 127.0.0.1.
#include "features/updatelog/widgets/FLogVersoes.h"

#include "framework/MenuTela.h"
#include "platform/dataset/RecordSet.h"
#include "startup/InstalacaoTeste.h"
#include "support/AplicacaoWidgets.h"
#include "support/HttpTestServer.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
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
    QString erroAoAbrir(const QString& usuario = QStringLiteral("OPERADOR"))
    {
        try {
            TfrmLogVersoes tela(nullptr, QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia"), usuario, QStringLiteral("0001"), 7);
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }

    InstalacaoTeste inst;
    HttpTestServer servidor;
};

TEST_F(LogVersoesTest, PostsTheProgramAndScreenAndKeepsTheCompanysNotes)
{
    responder(kTresNotas);
    TfrmLogVersoes tela(nullptr, QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia"), QStringLiteral("OPERADOR"), QStringLiteral("0001"), 7);

    const auto recebidos = servidor.received();
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].method, "POST");
    EXPECT_EQ(recebidos[0].body, "programa=VEK&form=FRMCONFERENCIA");
    EXPECT_EQ(versoes(tela), QStringList({"5", "7"}));
    EXPECT_EQ(tela.CaminhoTela, "Varnek.exe/Log Alteracoes");
    EXPECT_EQ(tela.descricao()->toPlainText(), "CORRECAO DA ETIQUETA");

    tela.grade()->setCurrentIndex(tela.grade()->model()->index(1, 0));
    EXPECT_EQ(tela.descricao()->toPlainText(), "Nova tela ABC");

    TfrmLogVersoes suporte(nullptr, QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia"), QString::fromLatin1(UsuarioSuporteFabricante),
                           QStringLiteral("0001"), 7);
    EXPECT_EQ(versoes(suporte), QStringList({"5", "7", "9"}));
}

TEST_F(LogVersoesTest, FilterAndClearAndTheMarking)
{
    responder(kTresNotas);
    TfrmLogVersoes tela(nullptr, QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia"), QString::fromLatin1(UsuarioSuporteFabricante),
                        QStringLiteral("0001"), 7);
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
    TfrmLogVersoes tela(nullptr, QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia"), QStringLiteral("OPERADOR"), QStringLiteral("0001"), 7);
    EXPECT_TRUE(versoes(tela).isEmpty());
    EXPECT_TRUE(tela.descricao()->toPlainText().isEmpty());
}

TEST_F(LogVersoesTest, FailuresReachTheCallerAndNothingIsShown)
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

// A service that never answers: the wait ends with an error, and the program keeps handling events meanwhile.
TEST_F(LogVersoesTest, AServerThatNeverAnswersEndsInAnErrorWhileTheEventLoopRuns)
{
    responder(kTresNotas, 200, 60000);
    int tiques = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++tiques; });
    relogio.start(100);
    const QString erro = erroAoAbrir();
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_GT(tiques, 10) << "the event loop stood still while waiting";
}

// The rows of versions above the program's release are painted light red, as drawn (a grab of the grid); the
// others keep the grid's own colours, and the selected marked row is blue.
TEST_F(LogVersoesTest, VersoesAcimaDoReleasePintadasDeVermelhoClaro)
{
    responder(kTresNotas);
    TfrmLogVersoes tela(nullptr, QStringLiteral("Varnek.exe"), QStringLiteral("frmConferencia"),
                        QString::fromLatin1(UsuarioSuporteFabricante), QStringLiteral("0001"), 6);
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
