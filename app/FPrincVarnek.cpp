#include "FPrincVarnek.h"

#include "check/DiarioConferencia.h"
#include "check/TelaConferencia.h"
#include "check/widgets/FConferencia.h"
#include "framework/widgets/JanelaMdiChild.h"
#include "platform/db/Connection.h"
#include "reports/EntregaDanfe.h"
#include "reports/ImpressaoDanfe.h"
#include "platform/ui/ErroPadrao.h"
#include "startup/Sistema.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>
#include <cstdio>

TfrmPrinc::TfrmPrinc(Tones& tons) : m_tons(tons)
{
    setWindowTitle(QStringLiteral("Sorvan Varnek"));
    resize(830, 487);
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    FormCreate();
}

TfrmPrinc::~TfrmPrinc() = default;

void TfrmPrinc::FormCreate() { Sistema().FormPrincipal = this; }

bool TfrmPrinc::criarConferencia(std::unique_ptr<DiarioConferencia> diario)
{
    return executarMostrandoErro([&] {
        TSistema& sistema = Sistema();
        // A database that cannot be opened is told once, by itself, before anything reads from it.
        sistema.Conexao->open();
        auto tela = std::make_unique<TelaConferencia>(sistema, m_tons);
        m_impressaoDanfe = std::make_unique<ImpressaoDanfe>(sistema);
        tela->definirImpressaoDocumento(m_impressaoDanfe.get());
        tela->definirDiario(std::move(diario));
        // Parameters that cannot be read leave no screen: with their defaults it would check orders without
        // registering their shipment or printing their labels.
        tela->FormCreate();
        m_tela = std::move(tela);
    });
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
    m_frmConferencia = new TfrmConferencia(*m_tela, QStringLiteral("Varnek.exe"));
    // "Gerenciador de Relatórios" lists the reports the screen prints: the invoice document's, filed under the key
    // the document is printed with.
    m_frmConferencia->FormularioReport = kFormularioConferencia;
    // Closing the check screen ends the program instead of leaving an empty main window.
    connect(m_frmConferencia, &TfMdiChild::fechada, this, &TfrmPrinc::fecharConferencia);
    connect(m_frmConferencia, &TfrmConferencia::fecharSolicitado, m_frmConferencia, &QWidget::close);
    m_frmConferencia->MostrarComoFilha(m_mdi)->showMaximized();
    m_tela->FormShow();
    if (const QString semSom = m_tela->VerificarSom(); !semSom.isEmpty())
        std::fprintf(stderr, "%s\n", semSom.toUtf8().constData());
    m_frmConferencia->edtRastNfe()->setFocus();
    // The question comes once the window is up, over it.
    QTimer::singleShot(0, this, [this] { executarMostrandoErro([this] { m_tela->RetomarConferencia(false); }); });
}

void TfrmPrinc::fecharConferencia()
{
    executarMostrandoErro([this] { m_tela->RegistrarFechamento(); });
    QApplication::quit();
}
