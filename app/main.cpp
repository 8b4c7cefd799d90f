#include "EncerramentoPorSinal.h"
#include "FPrincVarnek.h"
#include "JanelasMenuTela.h"
#include "LinhaComando.h"
#include "ParametrosTelaCli.h"

#include "check/DiarioConferencia.h"
#include "framework/DGlobal.h"
#include "platform/db/AnswerWait.h"
#include "platform/db/CommitSeam.h"
#include "platform/runtime/Encerramento.h"
#include "platform/runtime/PontoDeParada.h"
#include "platform/runtime/PrivateFolder.h"
#include "platform/sound/AlsaTones.h"
#include "platform/ui/AplicacaoVarnek.h"
#include "platform/ui/ErroPadrao.h"
#include "platform/ui/WidgetMessageBoxes.h"
#include "startup/EscolhaBanco.h"
#include "startup/Inicializacao.h"
#include "startup/Sistema.h"
#include "startup/SelecaoBanco.h"
#include "startup/widgets/FSelecionarBanco.h"

#include <QApplication>

namespace {

int executar(int argc, char* argv[])
{
    // Before any Qt application: without a runtime folder Qt warns on every start (as root there is none).
    if (const QString problema = ensureRuntimeDir(); !problema.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(problema));
    if (const std::optional<int> codigo = executarLinhaComando(argc, argv))
        return *codigo;

    AplicacaoVarnek app(argc, argv);
    QApplication::setApplicationName(QString());
    WidgetMessageBoxes caixas;
    MessageBoxes::install(&caixas);
    // A database server slow to answer leaves the windows painted; keys typed meanwhile wait for the answer.
    AnswerWait::setWhileWaiting(
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers); });
    instalarDialogoSelecionarBanco(executarSelecionarBanco);
    AlsaTones tons;
    const bool parametrosTela = QCoreApplication::arguments().contains(QStringLiteral("--parametros-tela"));
    // One station per installation folder and workstation: a second one is refused before it touches the database.
    std::unique_ptr<DiarioConferencia> diario = parametrosTela ? nullptr : DiarioConferencia::daEstacao();
    if (diario && !executarMostrandoErro([&] { diario->bloquear(); }))
        return 1;
    // The global data module comes first: its creation builds the system object (an error is shown there).
    TDmGlobal dmGlobal;
    registrarJanelasMenuTela();
    // A system object that could not be built was already told by the module; asking again would repeat the box.
    // A start that failed ends after its box, never with an empty main window.
    if (!SistemaCriado() || !iniciarSistema())
        return 1;
    // After the first attachment (see EncerramentoPorSinal), before any window: every mode ends on Ctrl+C and SIGTERM.
    const EncerramentoPorSinal encerramento;
    if (parametrosTela)
        return editarParametrosConferencia();
    TfrmPrinc principal(tons);
    if (!principal.criarConferencia(std::move(diario)))
        return 1;
    principal.show();   // the check screen attaches its statements as the window first shows
    // A signal taken by a box before the event loop ran (its request ended that box's loop only).
    if (encerramentoSolicitado())
        return 0;
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    // The crash tests stop the station inside the completion's transaction too, just before its commit.
    if (pontosDeParadaPedidos())
        installCommitSeam([] { pontoDeParada("confirmacao"); });
    try {
        return executar(argc, argv);
    } catch (const EncerrarProcesso& fim) {
        // Start-up gave up on the directory server (already told) or its choice was cancelled.
        return fim.codigo;
    }
}
