#pragma once
#include <QList>
#include <QString>

// The maker's support account: the only user who sees the support entries of a screen's title-bar menu.
inline constexpr char UsuarioSuporteFabricante[] = "SUPORTE.SORVAN";

bool usuarioSuporte(const QString& usuario);

// The entries of a screen's title-bar menu.
enum class EntradaMenuTela { Log1, mmParametro, mmCriarRedmine, GerenciadordeRelatrios1, Criar1, Consultar1 };

struct DescricaoEntradaMenu
{
    EntradaMenuTela entrada;
    QString nome;            // the component name of the entry
    QString legenda;
    bool somenteSuporte;
    bool noTicket;           // a sub-entry of "Ticket"
};

// Every entry in menu order; the "Ticket" sub-entries follow the report manager.
const QList<DescricaoEntradaMenu>& entradasMenuTela();

// The "Ticket" entry that holds "Criar" and "Consultar".
inline const QString NomeMenuTicket = QStringLiteral("mmTicket");
inline const QString LegendaMenuTicket = QStringLiteral("Ticket");

// "Gerenciador de Relatórios": a screen without a report key takes its own component name.
QString formularioReportAposGerenciador(const QString& formularioReport, const QString& nomeTela);
