/*
 * Implements the branch-code edit and its record-set variant. Keys pass only when
 * teclaNumericaAceita allows them. On leaving the field, situacaoFilial judges the trimmed text
 * against the authorised list, and the palette becomes default, green or red. A red result also
 * takes the focus back and shows MensagemFilialInvalida. The data variant shows the current row's
 * field on cursor moves and data changes, and on editingFinished writes a changed text through
 * edit, setValue and post.
 */
#include "framework/widgets/KSFilialEdit.h"

#include "framework/Filiais.h"
#include "framework/widgets/TeclaNumerica.h"
#include "platform/dataset/RecordSet.h"
#include "platform/ui/ErroPadrao.h"
#include "platform/ui/MessageBoxes.h"

#include <QKeyEvent>
#include <QTimer>

TKSFilialEdit::TKSFilialEdit(QWidget* parent) : QLineEdit(parent) {}

int TKSFilialEdit::Value() const { return valorFilial(text()); }

void TKSFilialEdit::SetValue(int valor) { setText(QString::number(valor)); }

void TKSFilialEdit::keyPressEvent(QKeyEvent* event)
{
    if (teclaNumericaAceita(event))
        QLineEdit::keyPressEvent(event);
}

void TKSFilialEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving means moving within the screen, not another window or a menu taking the keyboard.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    QPalette cores = palette();
    const SituacaoFilial situacao = situacaoFilial(text().trimmed(), m_autorizadas);
    switch (situacao) {
    case SituacaoFilial::Neutra:
        // A neutral result restores the whole default palette, wiping any earlier colour.
        cores = QPalette();
        break;
    case SituacaoFilial::Autorizada:
        cores.setColor(QPalette::Base, QColor(0, 255, 0));
        // The text colour goes back to the default because an earlier red state set it to white.
        cores.setColor(QPalette::Text, QPalette().color(QPalette::Text));
        break;
    case SituacaoFilial::Recusada:
        cores.setColor(QPalette::Base, QColor(255, 0, 0));
        cores.setColor(QPalette::Text, Qt::white);
        break;
    }
    setPalette(cores);
    if (situacao == SituacaoFilial::Recusada) {
        // The focus comes back once the move that took it away is over.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        MessageBoxes::current().erro(MensagemFilialInvalida);
    }
}

TKSDBFilialEdit::TKSDBFilialEdit(QWidget* parent) : TKSFilialEdit(parent)
{
    // editingFinished fires on Return or on losing focus, so the value is written when the user
    // confirms or leaves.
    connect(this, &QLineEdit::editingFinished, this, &TKSDBFilialEdit::gravarValor);
}

void TKSDBFilialEdit::SetCampo(RecordSet* dados, const QString& campo)
{
    // The old record set stops refreshing this edit before the new one is taken.
    if (m_dados)
        disconnect(m_dados, nullptr, this, nullptr);
    m_dados = dados;
    m_campo = campo;
    if (m_dados) {
        connect(m_dados, &RecordSet::cursorMoved, this, &TKSDBFilialEdit::mostrarValor);
        connect(m_dados, &RecordSet::dataChanged, this, &TKSDBFilialEdit::mostrarValor);
    }
    mostrarValor();
}

void TKSDBFilialEdit::mostrarValor()
{
    // With no record set, an inactive one or an empty one, the field shows empty text.
    const QString valor = m_dados && m_dados->isActive() && !m_dados->isEmpty() ? m_dados->asString(m_campo) : QString();
    // setText runs only on a difference, so a refresh with an unchanged value leaves the cursor
    // where it is.
    if (text() != valor)
        setText(valor);
}

void TKSDBFilialEdit::gravarValor()
{
    // Nothing is written without an active record set or when the field already holds the text, as
    // when the user leaves without changing anything.
    if (!m_dados || !m_dados->isActive() || m_dados->asString(m_campo) == text())
        return;
    executarMostrandoErro([this] {
        m_dados->edit();
        m_dados->setValue(m_campo, text());
        m_dados->post();
    });
}
