#pragma once
#include "features/updatelog/LogVersoes.h"
#include "framework/widgets/FMdiChild.h"

class QLineEdit;
class QTableView;
class QTextBrowser;
class RecordSetModel;

// "Atualização do Aplicativo - Log de Versões": the release notes of the system for one screen, the versions the
// running program lacks in light red, and the selected note's text as HTML. The notes are fetched while the window
// is created: a failure throws and no window is shown. Opened modally from a screen's title-bar menu.
class TfrmLogVersoes : public TfMdiChild
{
    Q_OBJECT
public:
    // `nomeTela` and `caminhoDono` are the owner screen's component name and path; `releasePrograma` the running
    // program's release number (-1 when the program carries none: nothing is marked).
    TfrmLogVersoes(QWidget* dono, const QString& caminhoDono, const QString& nomeTela, const QString& usuario,
                   const QString& codEmpresa, int releasePrograma);
    ~TfrmLogVersoes() override;

    LogVersoes& log() { return m_log; }
    QTableView* grade() const { return m_grade; }
    QTextBrowser* descricao() const { return m_descricao; }
    QLineEdit* edtFiltro() const { return m_edtFiltro; }
    void btnFiltrarClick();

    // The release number of the running program file, -1 when it carries none.
    static int releaseDoPrograma();

private:
    void mostrarNota();

    LogVersoes m_log;
    RecordSetModel* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QTextBrowser* m_descricao = nullptr;
    QLineEdit* m_edtFiltro = nullptr;
};
