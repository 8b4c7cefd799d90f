#include "JanelasMenuTela.h"

#include "ModoRelatorios.h"

#include "check/ParametrosConferencia.h"
#include "features/redmine/widgets/AberturaRedmine.h"
#include "features/updatelog/widgets/FLogVersoes.h"
#include "framework/widgets/AcoesMenuTela.h"
#include "framework/widgets/FParametrosTela.h"
#include "platform/ui/ErroPadrao.h"
#include "startup/Sistema.h"

void registrarJanelasMenuTela()
{
    // The window fetches its notes once built; a failure is its error box, and it closes.
    registrarAcaoMenuTela(EntradaMenuTela::Log1, [](TfMdiChild& tela) {
        const TSistema* sistema = tela.SistemaDaTela();
        TfrmLogVersoes log(&tela, tela.CaminhoTela, tela.objectName(), sistema ? sistema->Usuario : QString(),
                           sistema ? sistema->CodEmpresa : QString(), TfrmLogVersoes::releaseDoPrograma());
        log.ShowModal();
    });
    // The screen's report list, on the station's own database.
    registrarAcaoMenuTela(EntradaMenuTela::GerenciadordeRelatrios1, [](TfMdiChild& tela) {
        if (TSistema* sistema = tela.SistemaDaTela())
            executarMostrandoErro([&] { abrirRelatorios(*sistema, tela.FormularioReport); });
    });
    // "Parâmetros da Tela" (support account only) edits what each screen declares.
    declararParametrosConferencia();
    registrarParametrosTelaNoMenu();
    registrarMenuRedmine();
}
