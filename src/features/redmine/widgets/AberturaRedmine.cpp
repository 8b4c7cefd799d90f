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

AmbienteBanco ambienteBanco()
{
    TSistema& s = Sistema();
    return {s.CaminhoBanco, ipEstacao(), s.Chave, s.VersaoServidor()};
}

VersaoSistema versaoSistema()
{
    const QString programa = QCoreApplication::applicationFilePath();
    return {QFileInfo(programa).lastModified(), versaoArquivo(programa, false)};
}

} // namespace

void abrirTarefaRedmine(QWidget* tela, const QString& caminhoTela)
{
    executarMostrandoErro([&] {
        TfrmRedmineInterno janela(configuracaoRedmine(), ambienteBanco(), tela, caminhoTela, tela);
        janela.exec();
    });
}

void abrirCadastroTicket(QWidget* tela, const QString& caminhoTela)
{
    executarMostrandoErro([&] {
        TSistema& s = Sistema();
        if (!s.dmIbAcesso())
            throw std::runtime_error("Os dados de acesso (usuários) não estão disponíveis.");
        TfrmCadRedmine janela(configuracaoRedmine(), &s.dmIbAcesso()->connLogin(), s.CodEmpresa, s.Usuario, tela,
                              caminhoTela, versaoSistema(), tela);
        janela.exec();
    });
}

void abrirPesquisaTicket(QWidget* tela)
{
    executarMostrandoErro([&] {
        TSistema& s = Sistema();
        TfrmPesqRedmine janela(configuracaoRedmine(), s.CodEmpresa, s.Usuario, tela);
        janela.exec();
    });
}

void registrarMenuRedmine()
{
    registrarAcaoMenuTela(EntradaMenuTela::mmCriarRedmine,
                          [](TfMdiChild& tela) { abrirTarefaRedmine(&tela, tela.CaminhoTela); });
    registrarAcaoMenuTela(EntradaMenuTela::Criar1,
                          [](TfMdiChild& tela) { abrirCadastroTicket(&tela, tela.CaminhoTela); });
    registrarAcaoMenuTela(EntradaMenuTela::Consultar1, [](TfMdiChild& tela) { abrirPesquisaTicket(&tela); });
}
