/*
 * Opens the three issue-tracker windows for a screen. Each opener builds its dialog on the stack
 * inside executarMostrandoErro, so a missing system or access module becomes a thrown
 * runtime_error that is shown, and the dialog is destroyed as soon as exec returns.
 * registrarMenuRedmine binds the openers to menu entries, each taking the system and path from the
 * TfMdiChild that fires it.
 */
#include "features/redmine/widgets/AberturaRedmine.h"

#include "features/redmine/EnderecoEstacao.h"
#include "features/redmine/widgets/FCadRedmine.h"
#include "features/redmine/widgets/FPesqRedmine.h"
#include "features/redmine/widgets/FRedmineInterno.h"
#include "framework/widgets/AcoesMenuTela.h"
#include "framework/widgets/FMdiChild.h"
#include "platform/ui/ErroPadrao.h"
#include "routines/VersaoArquivo.h"
#include "startup/AcessoModulo.h"
#include "startup/Sistema.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Converts a null system into an exception, so each opener reports it instead of dereferencing
// null.
TSistema& sistemaIniciado(TSistema* sistema)
{
    if (!sistema)
        throw std::runtime_error("O sistema não foi iniciado: não há banco de dados configurado.");
    return *sistema;
}

AmbienteBanco ambienteBanco(TSistema& s)
{
    // Bundles the database path, this station's IP, the system key and the server version for the
    // internal task window.
    return {s.CaminhoBanco, ipEstacao(), s.Chave, s.VersaoServidor()};
}

VersaoSistema versaoSistema()
{
    const QString programa = QCoreApplication::applicationFilePath();
    // The running executable's modification time and its file version, handed to the ticket form.
    return {QFileInfo(programa).lastModified(), versaoArquivo(programa, false)};
}

} // namespace

void abrirTarefaRedmine(TSistema* sistema, QWidget* tela, const QString& caminhoTela)
{
    executarMostrandoErro([&] {
        // The system is checked while the arguments are built, before any window exists; tela is
        // both the caller and the parent.
        TfrmRedmineInterno janela(configuracaoRedmine(), ambienteBanco(sistemaIniciado(sistema)), tela, caminhoTela,
                                  tela);
        janela.exec();
    });
}

void abrirCadastroTicket(TSistema* sistema, QWidget* tela, const QString& caminhoTela)
{
    executarMostrandoErro([&] {
        TSistema& s = sistemaIniciado(sistema);
        if (!s.dmIbAcesso())
            throw std::runtime_error("Os dados de acesso (usuários) não estão disponíveis.");
        TfrmCadRedmine janela(configuracaoRedmine(), &s.dmIbAcesso()->connLogin(), s.CodEmpresa, s.Usuario, tela,
                              caminhoTela, versaoSistema(), tela);
        janela.exec();
    });
}

void abrirPesquisaTicket(TSistema* sistema, QWidget* tela)
{
    executarMostrandoErro([&] {
        TSistema& s = sistemaIniciado(sistema);
        TfrmPesqRedmine janela(configuracaoRedmine(), s.CodEmpresa, s.Usuario, tela);
        janela.exec();
    });
}

void registrarMenuRedmine()
{
    registrarAcaoMenuTela(EntradaMenuTela::mmCriarRedmine, [](TfMdiChild& tela) {
        abrirTarefaRedmine(tela.SistemaDaTela(), &tela, tela.CaminhoTela);
    });
    registrarAcaoMenuTela(EntradaMenuTela::Criar1, [](TfMdiChild& tela) {
        abrirCadastroTicket(tela.SistemaDaTela(), &tela, tela.CaminhoTela);
    });
    registrarAcaoMenuTela(EntradaMenuTela::Consultar1,
                          [](TfMdiChild& tela) { abrirPesquisaTicket(tela.SistemaDaTela(), &tela); });
}
