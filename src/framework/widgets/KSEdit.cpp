/*
 * Adds a barcode-reader mode and a digits-only filter to a line edit. In reader mode each accepted
 * key feeds m_vigia and restarts m_ticker. Each tick stops the timer once the watcher is inactive,
 * and clears the field when m_vigia.tique() returns true. Enter stops both, emits CodigoLido and
 * empties the field. Pasting by key, context menu and middle button is blocked in this mode.
 */
#include "framework/widgets/KSEdit.h"

#include "framework/RoteamentoEnter.h"
#include "framework/widgets/FMdiChild.h"
#include "framework/widgets/TeclaNumerica.h"
#include "platform/ui/MessageBoxes.h"

#include <QKeyEvent>

TKSEdit::TKSEdit(QWidget* parent) : QLineEdit(parent)
{
    m_ticker.setInterval(VigiaLeitorCodBarras::IntervaloMs);
    connect(&m_ticker, &QTimer::timeout, this, &TKSEdit::tique);
}

void TKSEdit::SetLeitorCodBarras(bool leitor)
{
    m_leitor = leitor;
    // Dropped text is refused in reader mode, so only keystrokes fill the field.
    setAcceptDrops(!leitor);
    TfMdiChild::TratarEnterProprio(this, leitor);
}

void TKSEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = teclaEnter(event->key(), event->text());
    if (m_leitor) {
        if (enter) {
            // The timer and the watcher stop before the code is handed on, so no tick acts on the
            // field after it is emptied.
            m_ticker.stop();
            m_vigia.parar();
            emit CodigoLido(text());
            clear();
            event->accept();
            return;
        }
        // Paste, any Ctrl combination, the Ctrl key itself and F10 return without reaching the
        // edit or the watcher.
        if (event->matches(QKeySequence::Paste) || (event->modifiers() & Qt::ControlModifier)
            || event->key() == Qt::Key_Control || event->key() == Qt::Key_F10)
            return;
        m_vigia.tecla();
        m_ticker.start();
    }
    // The digits filter applies in both modes, after the reader's bookkeeping.
    if (m_somenteNumeros && !teclaNumericaAceita(event))
        return;
    QLineEdit::keyPressEvent(event);
}

void TKSEdit::tique()
{
    // A tick after the watcher has become inactive stops the timer and leaves the text alone.
    if (!m_vigia.ativo()) {
        m_ticker.stop();
        return;
    }
    if (m_vigia.tique()) {
        m_ticker.stop();
        clear();
    }
}

void TKSEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_leitor) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    event->accept();
    MessageBoxes::current().erro(QStringLiteral("Opção inválida!"));
}

// The middle button pastes the X selection: not in the reader mode.
void TKSEdit::mousePressEvent(QMouseEvent* event)
{
    if (!m_leitor || event->button() != Qt::MiddleButton)
        QLineEdit::mousePressEvent(event);
}

void TKSEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_leitor || event->button() != Qt::MiddleButton)
        QLineEdit::mouseReleaseEvent(event);
}
