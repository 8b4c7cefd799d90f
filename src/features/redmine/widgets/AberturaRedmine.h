#pragma once
#include <QString>

class QWidget;
class TSistema;

// The issue-tracker windows as a screen's title-bar menu opens them: modal, configured from Parametros.ini and the
// screen's system object, freed when closed; errors go to the default error box. `tela` is the calling screen,
// `caminhoTela` its CaminhoTela.
void abrirTarefaRedmine(TSistema* sistema, QWidget* tela, const QString& caminhoTela);
void abrirCadastroTicket(TSistema* sistema, QWidget* tela, const QString& caminhoTela);
void abrirPesquisaTicket(TSistema* sistema, QWidget* tela);

// Registers the three windows as the actions of "Criar Tarefa Redmine", "Ticket / Criar" and "Ticket / Consultar"
// of every screen's title-bar menu.
void registrarMenuRedmine();
