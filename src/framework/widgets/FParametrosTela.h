#pragma once
#include "framework/ParametrosTela.h"

#include <QDialog>
#include <QList>

class QTableWidget;
class QWidget;

// The screen-parameter editor: the parameters a screen declares, each with its group, name, current value from the
// parameter store, type, allowed values and description; the values stay in view at the window's size. Enter in a
// value goes to the next one, and on the last one saves; "Gravar" checks every value (a report code must name a
// stored report), logs each changed one, stores them and says what it stored. Closing with edits not saved asks.
class TfrmParametrosTela : public QDialog
{
    Q_OBJECT
public:
    enum Coluna { cGrupo, cNome, cValor, cTipo, cValores, cDescricao, kColunas };

    // `nomeTela`: the screen's component name in upper case; `tituloTela`: the screen's title, for the caption.
    TfrmParametrosTela(TSistema& sistema, const QString& nomeTela, const QString& tituloTela, QWidget* parent = nullptr);

    QTableWidget* grdParametros;
    // Takes the values shown; false (after an error box) when one does not fit its type, and nothing is stored.
    bool Gravar();
    // The parameters whose shown value differs from the stored one.
    QStringList Alterados() const;

    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    QString valorMostrado(int linha) const;
    QWidget* editorDaLinha(int linha) const;

    TSistema& m_sistema;
    QList<TParametro> m_parametros;
};

// Makes the title-bar entry "Parâmetros da Tela" open the editor for the screen: its component name in upper case
// and its title, modally. The entry shows for the support account only.
void registrarParametrosTelaNoMenu();
