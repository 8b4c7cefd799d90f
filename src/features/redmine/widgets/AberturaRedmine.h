#pragma once
#include <QString>

class QWidget;

// The issue-tracker windows as a screen's title-bar menu opens them: modal, configured from Parametros.ini and the
// system object, freed when closed. `tela` is the calling screen, `caminhoTela` its CaminhoTela.
void abrirTarefaRedmine(QWidget* tela, const QString& caminhoTela);
void abrirCadastroTicket(QWidget* tela, const QString& caminhoTela);
void abrirPesquisaTicket(QWidget* tela);

// Registers the three windows as the actions of "Criar Tarefa Redmine", "Ticket / Criar" and "Ticket / Consultar"
// of every screen's title-bar menu.
void registrarMenuRedmine();
