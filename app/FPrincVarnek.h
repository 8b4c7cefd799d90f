#pragma once
#include "check/widgets/FConferencia.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QMdiArea;
class DiarioConferencia;
class TelaConferencia;
class ImpressaoDanfe;
class Tones;

// The main window: a multiple-document frame holding the check screen maximized. Closing the check screen ends
// the program.
class TfrmPrinc : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmPrinc(Tones& tons);
    ~TfrmPrinc() override;

    // The check screen's logic over the station's journal (taken by this process), before the window shows: false,
    // after its error box, when it cannot work (its parameters unreadable).
    bool criarConferencia(std::unique_ptr<DiarioConferencia> diario);

    TfrmConferencia* frmConferencia() const { return m_frmConferencia; }
    TelaConferencia* telaConferencia() const { return m_tela.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void fecharConferencia();

    Tones& m_tons;
    QMdiArea* m_mdi;
    // Declared before the screen, so it outlives the screen's printing thread, which uses it.
    std::unique_ptr<ImpressaoDanfe> m_impressaoDanfe;   // the screen's document printing
    std::unique_ptr<TelaConferencia> m_tela;
    QPointer<TfrmConferencia> m_frmConferencia;   // freed with its frame when closed
    bool m_mostrada = false;
};
