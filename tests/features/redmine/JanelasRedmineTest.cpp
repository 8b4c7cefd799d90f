/*
 * These tests drive the task window, its menu entries and the ticket search window against the
 * test services. garantirAplicacao provides the application object, RecordingMessageBoxes collects
 * messages instead of showing dialogs, and Fabricante and Instalacao provide the maker's user list
 * and a temporary VARNEK_DIR for screen pictures. In the task window, the constructor captures the
 * caller's screen, abrir loads the lists and enables sending, and the send button creates the
 * ticket.
 */
#include "features/redmine/FabricanteTeste.h"
#include "features/redmine/widgets/AberturaRedmine.h"
#include "features/redmine/widgets/FPesqRedmine.h"
#include "features/redmine/CadastroTicket.h"
#include "framework/widgets/AcoesMenuTela.h"
#include "framework/widgets/KSBackgroundPanel.h"
#include "features/redmine/widgets/FRedmineInterno.h"
#include "support/AplicacaoWidgets.h"
#include "support/RecordingMessageBoxes.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Returns the first child of type W whose text() equals texto, or nullptr if there is none; W must
// have a text() method.
template <typename W>
W* filho(QWidget& janela, const QString& texto)
{
    for (W* w : janela.findChildren<W*>())
        if (w->text() == texto)
            return w;
    return nullptr;
}

} // namespace

// The picture is taken in the constructor, before abrir. It covers the available area of the
// caller's screen, not just the caller's 300x200 widget, and lands as the only file in IMG_TELA.
TEST(TfrmRedmineInterno, EnviaUmaTarefaPorAberturaComAImagemDaChamadora)
{
    garantirAplicacao();
    Fabricante fabricante;
    Instalacao instalacao;
    RecordingMessageBoxes caixas;
    QWidget chamadora;
    chamadora.setObjectName(QStringLiteral("frmConferencia"));
    chamadora.resize(300, 200);
    chamadora.show();

    TfrmRedmineInterno tela(fabricante.configuracao(redmine_teste::ChaveAnalista),
                            {QStringLiteral("localhost:/x.fdb"), QStringLiteral("10.0.0.1"), QStringLiteral("1"),
                             QStringLiteral("3.0")},
                            &chamadora, QStringLiteral("Varnek.exe"));
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Enviar Tarefa Redmine"));
    const QStringList imagens = QDir(instalacao.pasta.filePath(QStringLiteral("IMG_TELA"))).entryList(QDir::Files);
    ASSERT_EQ(imagens.size(), 1);
    const QImage imagem(instalacao.pasta.filePath(QStringLiteral("IMG_TELA/") + imagens[0]));
    EXPECT_EQ(imagem.size(), chamadora.screen()->availableGeometry().size());
    QPushButton* enviar = filho<QPushButton>(tela, QStringLiteral("Enviar Tarefa Redmine"));
    ASSERT_TRUE(enviar);
    // Sending stays disabled until abrir has loaded the lists.
    EXPECT_FALSE(enviar->isEnabled());

    tela.abrir();
    ASSERT_TRUE(caixas.erros.isEmpty()) << caixas.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(enviar->isEnabled());
    const QList<QComboBox*> combos = tela.findChildren<QComboBox*>();
    // The checks below rely on the combos being found in this order.
    ASSERT_EQ(combos.size(), 5);   // project, type, status, priority, assignee
    EXPECT_EQ(combos[0]->currentText(), QStringLiteral("   Suporte Vek"));
    // The project comes preselected and locked; the three leading spaces are part of the listed
    // name.
    EXPECT_FALSE(combos[0]->isEnabled());
    EXPECT_EQ(combos[1]->currentText(), QStringLiteral("Suporte"));
    EXPECT_EQ(combos[2]->currentText(), QStringLiteral("Nova"));
    EXPECT_EQ(combos[3]->currentText(), QStringLiteral("Normal"));

    combos[4]->setCurrentIndex(combos[4]->findText(QStringLiteral("Caio Coordenador")));
    tela.findChild<QLineEdit*>(QStringLiteral("edtTitulo"))->setText(QStringLiteral("Tela travou"));
    tela.findChild<QPlainTextEdit*>(QStringLiteral("mmDescricao"))->setPlainText(QStringLiteral("Ao abrir."));
    // After a successful send there is exactly one information message, the clipboard holds the
    // same "Suporte #id", the button is disabled again, and the screen picture is the only
    // attachment.
    enviar->click();
    ASSERT_EQ(caixas.informacoes.size(), 1) << caixas.alertas.join(QLatin1Char('\n')).toStdString()
                                            << caixas.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(caixas.informacoes[0], QStringLiteral("Suporte #%1 criado com Sucesso.").arg(tela.tarefa().criada().id));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Suporte #%1").arg(tela.tarefa().criada().id));
    EXPECT_FALSE(enviar->isEnabled());
    EXPECT_EQ(tela.tarefa().anexos.nomes(), QStringList(QStringLiteral("ImgForm.jpg")));
}

TEST(TfrmRedmineInterno, EntradasDoMenuDaTelaAbremAsJanelas)
{
    // acaoMenuTela yields an action for these entries only after registrarMenuRedmine has run.
    registrarMenuRedmine();
    for (EntradaMenuTela e : {EntradaMenuTela::mmCriarRedmine, EntradaMenuTela::Criar1, EntradaMenuTela::Consultar1})
        EXPECT_TRUE(bool(acaoMenuTela(e)));
}

TEST(TfrmPesqRedmine, GradeComCorDaSituacao)
{
    garantirAplicacao();
    RecordingMessageBoxes caixas;
    const ConfiguracaoRedmine configuracao = redmine_teste::configuracao(QString());
    const ClienteRedmine sistema(configuracao, CadastroTicket::ChaveSistema);
    // A company name made unique by the current milliseconds lets the search find only the ticket
    // created here, and never tickets left by earlier runs.
    const QString empresa = QStringLiteral("W%1").arg(QDateTime::currentMSecsSinceEpoch());
    const ExtrasIssue extras{0, {{4, empresa}, {5, QStringLiteral("ANA")}, {6, QString()}, {7, QStringLiteral("VEK")}}};
    const int numero =
        sistema
            .criarIssue(jsonIssue({0, 124, 40, 1, 2, 0, QStringLiteral("Rejeitar"), QStringLiteral("d")}, {}, extras))
            .id;
    // Setting status 6 after creation is what makes the grid show "Rejeitada".
    sistema.atualizarIssue(numero, QJsonObject{{QStringLiteral("status_id"), 6}});

    TfrmPesqRedmine tela(configuracao, empresa, QStringLiteral("ANA"));
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Consultar Ticket"));
    EXPECT_EQ(tela.findChild<QComboBox*>()->currentText(), QStringLiteral("Todas"));
    // The requests run beside the event loop, the window covered by its dimmed copy, which goes when they end.
    tela.show();
    bool painelDuranteAPesquisa = false;
    // A zero-delay timer fires from the event loop while pesquisar is still waiting, which is the
    // only moment the dimmed panel exists. Afterwards the panel is gone, as the next check shows.
    QTimer::singleShot(0, &tela, [&] {
        const TKSBackgroundPanel* painel = tela.findChild<TKSBackgroundPanel*>();
        painelDuranteAPesquisa = painel && painel->isVisible() && painel->geometry() == tela.rect();
    });
    tela.pesquisar();
    EXPECT_TRUE(painelDuranteAPesquisa);
    EXPECT_EQ(tela.findChild<TKSBackgroundPanel*>(), nullptr);
    ASSERT_TRUE(caixas.erros.isEmpty()) << caixas.erros.join(QLatin1Char('\n')).toStdString();
    const QTableWidget* grade = tela.findChild<QTableWidget*>();
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 0)->text(), QString::number(numero));
    EXPECT_EQ(grade->item(0, 2)->text(), QStringLiteral("Rejeitada"));
    EXPECT_EQ(grade->item(0, 0)->background().color(), QColor(0, 128, 255));   // positioned on the first
}
