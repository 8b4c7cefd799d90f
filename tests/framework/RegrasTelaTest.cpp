// The rules the screens and their components follow, without a window: Enter, branches, tiles, the barcode
// reader's watchdog, combo values and the title-bar menu.
#include "framework/Filiais.h"
#include "framework/MenuTela.h"
#include "framework/Miniaturas.h"
#include "framework/RoteamentoEnter.h"
#include "framework/ValoresCombo.h"
#include "framework/VigiaLeitorCodBarras.h"

#include <gtest/gtest.h>

namespace {

TEST(RoteamentoEnter, CadaExcecao)
{
    // Each row gives the focused control, the widget's tag and the expected action.
    // TagEnterSemAvanco only changes the result for Outro, which then consumes Enter without
    // moving focus. A data grid always advances its column, whatever the tag. The other controls
    // ignore Enter.
    struct Caso { ControleFoco controle; int tag; AcaoEnter acao; };
    const Caso casos[] = {
        {ControleFoco::Outro, 0, AcaoEnter::ConsumirEAvancarFoco},
        {ControleFoco::Outro, TagEnterSemAvanco, AcaoEnter::Consumir},
        {ControleFoco::GradeDados, 0, AcaoEnter::AvancarColunaGrade},
        {ControleFoco::GradeDados, TagEnterSemAvanco, AcaoEnter::AvancarColunaGrade},
        {ControleFoco::Nenhum, 0, AcaoEnter::Ignorar},
        {ControleFoco::TextoMultilinha, 0, AcaoEnter::Ignorar},
        {ControleFoco::ListaPesquisaAberta, 0, AcaoEnter::Ignorar},
        {ControleFoco::TextoComTeclaPropria, TagEnterSemAvanco, AcaoEnter::Ignorar},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(decidirEnter(c.controle, c.tag), c.acao) << int(c.controle) << " tag " << c.tag;
}

TEST(Filiais, VerificacaoDaTelaParaUsuarioRestritoESemRestricao)
{
    // A user with no branch list passes whatever the fields hold. A user restricted to 1 and 3
    // passes only when some field names one of those branches. Blank, "0" and " 0 " do not count.
    // The padded " 3 " counts as branch 3.
    struct Caso { QStringList filiaisUsuario, campos; bool preenchida; };
    const Caso casos[] = {
        {{}, {}, true},
        {{}, {"", "0"}, true},
        {{"1", "3"}, {}, false},
        {{"1", "3"}, {" ", "0", " 0 "}, false},
        {{"1", "3"}, {"0", " 3 "}, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(filiaisPreenchidas(c.filiaisUsuario, c.campos), c.preenchida) << c.campos.join('|').toStdString();
}

TEST(Filiais, CampoDeFilial)
{
    // A branch in the user's list is authorised, and one outside it is refused.
    EXPECT_EQ(situacaoFilial("3", {"1", "3"}), SituacaoFilial::Autorizada);
    EXPECT_EQ(situacaoFilial("2", {"1", "3"}), SituacaoFilial::Recusada);
    // With no list for the user, or a blank field, the branch is neutral and neither accepted nor
    // refused.
    EXPECT_EQ(situacaoFilial("2", {}), SituacaoFilial::Neutra);
    EXPECT_EQ(situacaoFilial("  ", {"1"}), SituacaoFilial::Neutra);
    // An empty field reads as branch 0.
    EXPECT_EQ(valorFilial(""), 0);
    EXPECT_EQ(valorFilial("12"), 12);
}

TEST(Miniaturas, LegendaCortadaEm40)
{
    // Forty characters is the longest caption kept whole.
    const QString quarenta(40, u'x');
    EXPECT_EQ(legendaMiniatura(quarenta), quarenta);
    // At 41 characters the caption is cut to its first 40 and "..." is appended.
    EXPECT_EQ(legendaMiniatura(quarenta + u'y'), quarenta + QStringLiteral("..."));
}

TEST(Miniaturas, EmpilhadasDaUltimaParaAPrimeira)
{
    // Three tiles among two screens, in creation order.
    const auto posicoes = posicoesMiniaturas({0, TagMiniatura, TagMiniatura, 0, TagMiniatura}, 40);
    EXPECT_FALSE(posicoes[0]);
    EXPECT_EQ(posicoes[4], QPoint(1, 1));
    EXPECT_EQ(posicoes[2], QPoint(1, 41));
    EXPECT_EQ(posicoes[1], QPoint(1, 81));
    EXPECT_FALSE(posicoes[3]);
}

TEST(Miniaturas, AcendeAoEntrarEApagaAoSair)
{
    IluminacaoMiniatura luz;
    EXPECT_EQ(luz.corFaixa(), QColor(65, 131, 251));
    // Leaving before ever entering reports no change.
    EXPECT_FALSE(luz.sair());
    EXPECT_TRUE(luz.entrar());
    // entrar reports true only when the tile was unlit. A second call while lit changes nothing
    // and returns false.
    EXPECT_FALSE(luz.entrar());
    // Lit tiles use image index 1 and the darker strip colour, and unlit ones use index 0.
    EXPECT_EQ(luz.indiceImagem(), 1);
    EXPECT_EQ(luz.corFaixa(), QColor(8, 92, 246));
    EXPECT_TRUE(luz.sair());
    EXPECT_EQ(luz.indiceImagem(), 0);
}

TEST(VigiaLeitorCodBarras, LeitorPassaDigitacaoManualEApagada)
{
    // Each tique after a tecla returns false. A tique that follows another tique with no key in
    // between returns true and leaves the watchdog inactive. After parar, no tick fires.
    VigiaLeitorCodBarras vigia;
    // A reader: a key between every tick.
    for (int i = 0; i < 13; ++i) {
        vigia.tecla();
        EXPECT_FALSE(vigia.tique());
    }
    // A person: two ticks without a key.
    EXPECT_TRUE(vigia.tique());
    EXPECT_FALSE(vigia.ativo());
    // Enter stops the watchdog.
    vigia.tecla();
    vigia.parar();
    EXPECT_FALSE(vigia.tique());
    EXPECT_FALSE(vigia.tique());
}

TEST(ValoresCombo, ItemSemValorFalha)
{
    const QStringList itens{"Um", "Dois", "Três"};
    const QStringList valores{"1", "2"};
    // Index -1, meaning nothing is selected, gives an empty string rather than an error.
    EXPECT_EQ(valorSelecionado(-1, itens, valores), QString());
    EXPECT_EQ(valorSelecionado(1, itens, valores), QStringLiteral("2"));
    try {
        // The third item has no matching entry in the values list, so valorSelecionado throws
        // instead of returning.
        valorSelecionado(2, itens, valores);
        // Reached only when no exception was thrown.
        FAIL() << "sem erro";
    } catch (const EValorNaoEncontrado& erro) {
        // The message names the item's text, not its index.
        EXPECT_STREQ(erro.what(), "Valor não encontrado para o item Três");
    }
}

TEST(MenuTela, EntradasLegendasEGerenciadorDeRelatorios)
{
    QStringList nomes, legendas, suporte;
    // The title-bar menu entries come in a fixed order. Four of the six are flagged as
    // support-only.
    for (const DescricaoEntradaMenu& d : entradasMenuTela()) {
        nomes << d.nome;
        legendas << d.legenda;
        if (d.somenteSuporte)
            suporte << d.nome;
    }
    EXPECT_EQ(nomes, QStringList({"Log1", "mmParametro", "mmCriarRedmine", "GerenciadordeRelatrios1", "Criar1", "Consultar1"}));
    EXPECT_EQ(legendas, QStringList({"Log de Alterações", "Parâmetros da Tela", "Criar Tarefa Redmine",
                                     "Gerenciador de Relatórios", "Criar", "Consultar"}));
    EXPECT_EQ(suporte, QStringList({"mmParametro", "mmCriarRedmine", "Criar1", "Consultar1"}));
    // The support-user check compares exactly. An empty name fails, and so does the same name in
    // lower case.
    EXPECT_TRUE(usuarioSuporte(QString::fromLatin1(UsuarioSuporteFabricante)));
    EXPECT_FALSE(usuarioSuporte(QString()));
    EXPECT_FALSE(usuarioSuporte(QString::fromLatin1(UsuarioSuporteFabricante).toLower()));
    // An empty first argument falls back to the second one. Otherwise the first argument is
    // returned as given.
    EXPECT_EQ(formularioReportAposGerenciador("", "frmConferencia"), QStringLiteral("frmConferencia"));
    EXPECT_EQ(formularioReportAposGerenciador("RELPED", "frmConferencia"), QStringLiteral("RELPED"));
}

} // namespace
