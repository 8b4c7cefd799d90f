#pragma once
#include "features/updatelog/LogVersoes.h"
#include "framework/widgets/FMdiChild.h"

#include <memory>

class QLineEdit;
class QTableView;
class QTextBrowser;
class RecordSetModel;

// "Atualização do Aplicativo - Log de Versões": the release notes of the system for one screen, the versions the
// running program lacks in light red, and the selected note's text as HTML. Opened modally from a screen's title-bar
// menu. The notes are fetched on a thread of their own once the window is built, and listed when they arrive; a
// failure is told in the error box and closes the window. A window deleted meanwhile (its owner closed) just never
// gets them.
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
    // The notes are still on their way: the list stays empty until they arrive.
    bool buscando() const { return m_buscando; }

    // The release number of the running program file, -1 when it carries none.
    static int releaseDoPrograma();

signals:
    // The fetch ended: the notes are listed, or the failure was told and the window closed.
    void buscaTerminada();

private:
    struct Entrega;
    void buscarNotas(const QString& nomeTela);
    void receberResposta(const QByteArray& resposta, const QString& erro);
    void mostrarNota();

    LogVersoes m_log;
    RecordSetModel* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QTextBrowser* m_descricao = nullptr;
    QLineEdit* m_edtFiltro = nullptr;
    QString m_usuario, m_codEmpresa;
    bool m_buscando = false;
    std::shared_ptr<Entrega> m_entrega;   // shared with the fetching thread
};
