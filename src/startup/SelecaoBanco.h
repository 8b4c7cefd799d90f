#pragma once
#include "startup/DiretorioRegistros.h"

#include <QList>
#include <QStringList>

class TVekConnection;

// What the choice dialog shows and returns: every company's entries of one kind, in order, with their
// descriptions; the first preselected.
class ModeloSelecionarBanco
{
public:
    ModeloSelecionarBanco(const TVekConnection& diretorio, TDatabaseKind kind);

    const QStringList& itens() const { return m_itens; }
    int escolhido() const { return m_escolhido; }
    void escolher(int indice);
    // The entry of the chosen item; none when the list is empty.
    const TDatabaseInfo* entrada() const { return m_entradas.value(m_escolhido, nullptr); }

private:
    QStringList m_itens;
    QList<const TDatabaseInfo*> m_entradas;
    int m_escolhido = 0;
};

// Shows the dialog over the model modally; true when the operator confirms ("Entrar").
using DialogoSelecionarBanco = bool (*)(ModeloSelecionarBanco& modelo);
// The program installs its widget dialog; nullptr restores the default, which has no screen and fails with
// EDiretorioError.
void instalarDialogoSelecionarBanco(DialogoSelecionarBanco dialogo);
bool executarDialogoSelecionarBanco(ModeloSelecionarBanco& modelo);
