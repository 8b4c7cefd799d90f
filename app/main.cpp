#include "EncerramentoPorSinal.h"
#include "FPrincVarnek.h"
#include "JanelasMenuTela.h"
#include "LinhaComando.h"
#include "ParametrosTelaCli.h"

#include "framework/DGlobal.h"
#include "platform/db/AnswerWait.h"
#include "platform/db/CommitSeam.h"
#include "platform/runtime/PontoDeParada.h"
#include "platform/runtime/PrivateFolder.h"
#include "platform/sound/AlsaTones.h"
#include "platform/ui/AplicacaoVarnek.h"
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
    // The global data module comes first: its creation builds the system object (an error is shown and start-up
    // goes on).
    TDmGlobal dmGlobal;
    registrarJanelasMenuTela();
    // A system object that could not be built was already told by the module; asking again would repeat the box.
    const bool pronto = SistemaCriado() && iniciarSistema();
    // After the first attachment (see EncerramentoPorSinal), before any window: every mode ends on Ctrl+C and SIGTERM.
    const EncerramentoPorSinal encerramento;
    if (QCoreApplication::arguments().contains(QStringLiteral("--parametros-tela")))
        return pronto ? editarParametrosConferencia() : 1;
    TfrmPrinc principal(pronto, tons);
    principal.show();   // the check screen attaches its statements as the window first shows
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
