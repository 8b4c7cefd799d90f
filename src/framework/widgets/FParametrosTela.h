#pragma once
#include "framework/ParametrosTela.h"

#include <QDialog>
#include <QList>

class QTableWidget;
class QWidget;

// The screen-parameter editor: the parameters a screen declares, each with its group, name, description, type,
// allowed values and current value from the parameter store; "Gravar" checks every value against its type, then
// logs each changed one and stores them all.
class TfrmParametrosTela : public QDialog
{
    Q_OBJECT
public:
    // `nomeTela`: the screen's component name in upper case; `caminho`: the screen's path + "/Parametros".
    TfrmParametrosTela(TSistema& sistema, const QString& nomeTela, const QString& caminho, QWidget* parent = nullptr);

    QTableWidget* grdParametros;
    // Takes the values shown; false (after an error box) when one does not fit its type, and nothing is stored.
    bool Gravar();

private:
    QString valorMostrado(int linha) const;

    TSistema& m_sistema;
    QList<TParametro> m_parametros;
};

// Makes the title-bar entry "Parâmetros da Tela" open the editor for the screen: its component name in upper case
// and its path + "/Parametros", modally. The entry shows for the support account only.
void registrarParametrosTelaNoMenu();
