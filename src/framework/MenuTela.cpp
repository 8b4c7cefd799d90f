/*
 * Describes the title-bar menu and two small rules: who counts as the support user, and which
 * report key the report manager opens with. The entry list is built once, on the first call, and
 * every screen shares it.
 */
#include "framework/MenuTela.h"

// The comparison is exact and case-sensitive.
bool usuarioSuporte(const QString& usuario) { return usuario == QLatin1String(UsuarioSuporteFabricante); }

const QList<DescricaoEntradaMenu>& entradasMenuTela()
{
    static const QList<DescricaoEntradaMenu> entradas = {
        {EntradaMenuTela::Log1, QStringLiteral("Log1"), QStringLiteral("Log de Alterações"), false, false},
        {EntradaMenuTela::mmParametro, QStringLiteral("mmParametro"), QStringLiteral("Parâmetros da Tela"), true, false},
        {EntradaMenuTela::mmCriarRedmine, QStringLiteral("mmCriarRedmine"), QStringLiteral("Criar Tarefa Redmine"), true,
         false},
        {EntradaMenuTela::GerenciadordeRelatrios1, QStringLiteral("GerenciadordeRelatrios1"),
         QStringLiteral("Gerenciador de Relatórios"), false, false},
        {EntradaMenuTela::Criar1, QStringLiteral("Criar1"), QStringLiteral("Criar"), true, true},
        {EntradaMenuTela::Consultar1, QStringLiteral("Consultar1"), QStringLiteral("Consultar"), true, true},
    };
    return entradas;
}

QString formularioReportAposGerenciador(const QString& formularioReport, const QString& nomeTela)
{
    // An empty key takes the screen's name: "" with "frmPedidos" gives "frmPedidos", while a key
    // that is already set is kept.
    return formularioReport.isEmpty() ? nomeTela : formularioReport;
}
