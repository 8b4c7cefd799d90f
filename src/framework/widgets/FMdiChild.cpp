#include "framework/widgets/FMdiChild.h"

#include "framework/Filiais.h"
#include "framework/RoteamentoEnter.h"
#include "framework/widgets/AcoesMenuTela.h"
#include "framework/widgets/CampoData.h"
#include "framework/widgets/FormJanelaMinimizada.h"
#include "framework/widgets/JanelaMdiChild.h"
#include "framework/widgets/KSFilialEdit.h"
#include "framework/widgets/Tag.h"
#include "platform/ui/MessageBoxes.h"
#include "startup/Sistema.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace {

const char* const PropriedadeEnterProprio = "TrataEnterProprio";

// The picture of the title-bar button: a small sheet with lines, drawn so the station needs no file for it.
QImage imagemLogSis()
{
    QImage imagem(16, 16, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setPen(QColor(40, 60, 120));
    p.setBrush(QColor(250, 250, 235));
    p.drawRect(2, 1, 11, 13);
    for (int y = 4; y <= 11; y += 3)
        p.drawLine(4, y, 11, y);
    return imagem;
}

ControleFoco classificar(QWidget* foco)
{
    if (!foco)
        return ControleFoco::Nenhum;
    if (qobject_cast<QAbstractItemView*>(foco))
        return ControleFoco::GradeDados;
    if (qobject_cast<QTextEdit*>(foco) || qobject_cast<QPlainTextEdit*>(foco))
        return ControleFoco::TextoMultilinha;
    if (auto* combo = qobject_cast<QComboBox*>(foco); combo && combo->view()->isVisible())
        return ControleFoco::ListaPesquisaAberta;
    if (qobject_cast<QLineEdit*>(foco) && foco->property(PropriedadeEnterProprio).toBool())
        return ControleFoco::TextoComTeclaPropria;
    return ControleFoco::Outro;
}

} // namespace

// Key preview: watches the application's keys for the screen, apart from any filter the screen installs itself.
class PreviaTeclas : public QObject
{
public:
    explicit PreviaTeclas(TfMdiChild* tela) : QObject(tela), m_tela(tela) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return m_tela->previaTecla(watched, event); }

private:
    TfMdiChild* m_tela;
};

TfMdiChild::TfMdiChild(QWidget* owner, const QString& caminhoTela, TSistema* sistema)
    : QWidget(owner), CaminhoTela(caminhoTela), m_sistema(sistema)
{
    // The hourglass stays from creation until the screen is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursorEspera = true;

    QFont fonte(QStringLiteral("Liberation Sans"));   // stands in for "MS Sans Serif"
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPixelSize(11);
    setFont(fonte);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    m_ilLogSis.Add(QStringLiteral("LOGSIS"), imagemLogSis());
    m_cpbLogSis = new QToolButton(this);
    m_cpbLogSis->setObjectName(QStringLiteral("cpbLogSis"));
    m_cpbLogSis->setIcon(QPixmap::fromImage(m_ilLogSis.Images.first().Image));
    m_cpbLogSis->setAutoRaise(true);
    m_cpbLogSis->setFocusPolicy(Qt::NoFocus);
    m_cpbLogSis->setCursor(Qt::ArrowCursor);
    m_cpbLogSis->hide();   // it lives on the frame's title bar
    connect(m_cpbLogSis, &QToolButton::clicked, this, &TfMdiChild::cpbLogSisClick);
    montarMenu();

    // The screen sees every key before the focused control.
    m_previaTeclas = new PreviaTeclas(this);
}

TfMdiChild::~TfMdiChild()
{
    // Gone before this object is: QWidget's destructor sends events (its children leaving) through the application's
    // filters, and the screen that would preview them has already been destroyed by then.
    delete m_previaTeclas;
    if (m_cursorEspera)
        QApplication::restoreOverrideCursor();
    if (m_sistema && m_sistema->TelaAtiva == this)
        m_sistema->TelaAtiva = nullptr;
}

void TfMdiChild::montarMenu()
{
    m_pmMenu = new QMenu(this);
    m_pmMenu->setObjectName(QStringLiteral("pmMenu"));
    QMenu* ticket = nullptr;
    for (const DescricaoEntradaMenu& d : entradasMenuTela()) {
        if (d.noTicket && !ticket) {
            ticket = m_pmMenu->addMenu(LegendaMenuTicket);
            m_mmTicket = ticket->menuAction();
            m_mmTicket->setObjectName(NomeMenuTicket);
        }
        QAction* acao = (d.noTicket ? ticket : m_pmMenu)->addAction(d.legenda);
        acao->setObjectName(d.nome);
        m_entradas.insert(d.entrada, acao);
        connect(acao, &QAction::triggered, this, [this, e = d.entrada] { executarEntrada(e); });
    }
}

void TfMdiChild::PrepararMenu()
{
    const bool suporte = m_sistema && usuarioSuporte(m_sistema->Usuario);
    for (const DescricaoEntradaMenu& d : entradasMenuTela()) {
        QAction* acao = m_entradas.value(d.entrada);
        acao->setVisible(!d.somenteSuporte || suporte);
        acao->setEnabled(bool(acaoMenuTela(d.entrada)));
    }
    m_mmTicket->setVisible(suporte);
}

void TfMdiChild::cpbLogSisClick()
{
    PrepararMenu();
    m_pmMenu->popup(QCursor::pos());
}

void TfMdiChild::executarEntrada(EntradaMenuTela entrada)
{
    // The report list opens on the screen's report key.
    if (entrada == EntradaMenuTela::GerenciadordeRelatrios1)
        FormularioReport = formularioReportAposGerenciador(FormularioReport, objectName());
    if (const AcaoMenuTela acao = acaoMenuTela(entrada))
        acao(*this);
}

JanelaMdiChild* TfMdiChild::MostrarComoFilha(QMdiArea* area)
{
    m_moldura = new JanelaMdiChild(this);
    area->addSubWindow(m_moldura);
    const QSize tamanho = m_moldura->sizeHint();
    m_moldura->resize(tamanho);
    m_moldura->move(qMax(0, (area->viewport()->width() - tamanho.width()) / 2),
                    qMax(0, (area->viewport()->height() - tamanho.height()) / 2));
    m_moldura->show();
    return m_moldura;
}

int TfMdiChild::ShowModal()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_modal = true;
    ModalResult = 0;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop laco;
    m_lacoModal = &laco;
    show();
    laco.exec();
    m_lacoModal = nullptr;
    return ModalResult;
}

bool TfMdiChild::FilialPreenchida()
{
    const QList<TKSFilialEdit*> campos = findChildren<TKSFilialEdit*>();
    const QStringList filiais = m_sistema && m_sistema->dmIbAcesso() ? m_sistema->FiliaisUsuario() : QStringList();
    QStringList textos;
    for (const TKSFilialEdit* campo : campos)
        textos << campo->text();
    if (filiaisPreenchidas(filiais, textos))
        return true;
    MessageBoxes::current().alerta(MensagemFilialObrigatoria);
    return false;
}

void TfMdiChild::TratarEnterProprio(QWidget* campo, bool trata)
{
    campo->setProperty(PropriedadeEnterProprio, trata);
}

void TfMdiChild::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Back through its tile: it rejoins the frame as before.
    if (Tag(this) == TagRestauradaPelaMiniatura)
        SetTag(this, 0);
    // A window coming back from the task bar is not a new showing.
    if (!event->spontaneous() && !m_formShowSuspenso)
        FormShow();
}

void TfMdiChild::FormShow()
{
    if (m_cursorEspera) {
        QApplication::restoreOverrideCursor();
        m_cursorEspera = false;
    }
    if (m_moldura && !m_modal)
        limparCampos();
    const QList<TKSFilialEdit*> camposFilial = findChildren<TKSFilialEdit*>();
    if (!camposFilial.isEmpty() && m_sistema && m_sistema->dmIbAcesso()) {
        const QStringList filiais = m_sistema->FiliaisUsuario();
        for (TKSFilialEdit* campo : camposFilial)
            campo->SetFilial_Autorizada(filiais);
    }
    if (m_sistema)
        m_sistema->TelaAtiva = this;
    if (m_moldura)
        ArranjarMiniaturas(m_moldura->mdiArea());
}

// Plain and branch fields (not dates, not the editors inside combo and spin boxes), multi-line texts and combo
// boxes. A combo box keeps its items: only the choice is undone.
void TfMdiChild::limparCampos()
{
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        const QWidget* pai = campo->parentWidget();
        if (!qobject_cast<CampoData*>(campo) && !qobject_cast<const QComboBox*>(pai)
            && !qobject_cast<const QAbstractSpinBox*>(pai))
            campo->clear();
    }
    for (QTextEdit* texto : findChildren<QTextEdit*>())
        texto->clear();
    for (QPlainTextEdit* texto : findChildren<QPlainTextEdit*>())
        texto->clear();
    for (QComboBox* combo : findChildren<QComboBox*>())
        combo->setCurrentIndex(-1);
}

void TfMdiChild::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_lacoModal && !event->spontaneous())
        m_lacoModal->quit();
}

void TfMdiChild::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit fechada();
    // The frame goes with the screen in it (deleted on close); the tiles close up once it has left.
    if (m_moldura && m_moldura->mdiArea()) {
        QMdiArea* area = m_moldura->mdiArea();
        QMetaObject::invokeMethod(area, [area] { ArranjarMiniaturas(area); }, Qt::QueuedConnection);
    }
}

bool TfMdiChild::previaTecla(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Once per key: when it reaches the focused control, or the screen itself when nothing has the focus.
    QWidget* foco = QApplication::focusWidget();
    if (foco ? (watched != foco || !isAncestorOf(foco)) : watched != this)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(event);
    if (FormKeyDown(tecla))
        return true;
    if (!teclaEnter(tecla->key(), tecla->text()))
        return false;
    return FormKeyPress(foco);
}

bool TfMdiChild::FormKeyDown(QKeyEvent*) { return false; }

bool TfMdiChild::FormKeyPress(QWidget* foco)
{
    switch (decidirEnter(classificar(foco), foco ? Tag(foco) : 0)) {
    case AcaoEnter::AvancarColunaGrade: {
        auto* grade = static_cast<QAbstractItemView*>(foco);
        const QModelIndex atual = grade->currentIndex();
        if (atual.isValid() && grade->model()->hasIndex(atual.row(), atual.column() + 1))
            grade->setCurrentIndex(grade->model()->index(atual.row(), atual.column() + 1));
        return false;
    }
    case AcaoEnter::Ignorar:
        return false;
    case AcaoEnter::Consumir:
        return true;
    case AcaoEnter::ConsumirEAvancarFoco:
        avancarFoco(foco);
        return true;
    }
    return false;
}

// The next control of this screen in tab order that takes the focus by Tab, wrapping around.
void TfMdiChild::avancarFoco(QWidget* foco)
{
    for (QWidget* w = foco->nextInFocusChain(); w && w != foco; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}
