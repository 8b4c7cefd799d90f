#include "FPrincVarnek.h"

#include "check/TelaConferencia.h"
#include "check/widgets/FConferencia.h"
#include "reports/ImpressaoDanfe.h"
#include "platform/ui/ErroPadrao.h"
#include "startup/Sistema.h"

#include <QApplication>
#include <QLineEdit>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

namespace {

// Closing the check screen's frame ends the program instead of leaving an empty main window.
class JanelaConferencia : public QMdiSubWindow
{
public:
    std::function<void()> aoFechar;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        if (aoFechar)
            aoFechar();
    }
};

} // namespace

TfrmPrinc::TfrmPrinc(bool sistemaPronto, Tones& tons) : m_sistemaPronto(sistemaPronto), m_tons(tons)
{
    setWindowTitle(QStringLiteral("Sorvan Varnek"));
    resize(830, 487);
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    FormCreate();
}

TfrmPrinc::~TfrmPrinc() = default;

void TfrmPrinc::FormCreate()
{
    if (m_sistemaPronto)
        Sistema().FormPrincipal = this;
}

void TfrmPrinc::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TfrmPrinc::FormShow()
{
    // Take the screen first: without a window manager (a kiosk session) nobody honours the maximize request.
    if (screen())
        setGeometry(screen()->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    bool pronto = false;
    executarMostrandoErro([&] {
        TSistema& sistema = Sistema();
        m_tela = std::make_unique<TelaConferencia>(sistema, m_tons);
        m_impressaoDanfe = std::make_unique<ImpressaoDanfe>(sistema);
        m_tela->definirImpressaoDocumento(m_impressaoDanfe.get());
        pronto = true;
        m_tela->FormCreate();
    });
    if (!pronto)
        return;
    m_frmConferencia = new TfrmConferencia(*m_tela);
    auto* janela = new JanelaConferencia;
    janela->aoFechar = [this] { fecharConferencia(); };
    janela->setWidget(m_frmConferencia);
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    m_mdi->addSubWindow(janela);
    m_janelaConferencia = janela;
    connect(m_frmConferencia, &TfrmConferencia::fecharSolicitado, this, &TfrmPrinc::fecharConferencia);
    janela->showMaximized();
    Sistema().TelaAtiva = m_frmConferencia;
    m_tela->FormShow();
    m_frmConferencia->edtRastNfe()->setFocus();
    // The question comes once the window is up, over it.
    QTimer::singleShot(0, this, [this] { executarMostrandoErro([this] { m_tela->RetomarConferencia(false); }); });
}

void TfrmPrinc::fecharConferencia()
{
    if (m_janelaConferencia) {
        executarMostrandoErro([this] { m_tela->RegistrarFechamento(); });
        m_janelaConferencia->hide();
        m_janelaConferencia->deleteLater();
        m_janelaConferencia = nullptr;
        m_frmConferencia = nullptr;
    }
    QApplication::quit();
}
