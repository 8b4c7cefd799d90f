/*
 * Builds the company-choice dialog with fixed geometry and runs it modally. The constructor fills
 * a list that only allows choosing from the model's items and preselects the model's chosen index.
 * "Entrar" writes the list's current index back into the model before accepting, while "Cancelar"
 * rejects without touching the model. executarSelecionarBanco centres the dialog on the primary
 * screen and reports whether it was accepted.
 */
#include "startup/widgets/FSelecionarBanco.h"

#include "startup/SelecaoBanco.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// The 280 x 85 picture at the top of the dialog.
QPixmap figura()
{
    QPixmap pixmap(280, 85);
    QPainter p(&pixmap);
    QLinearGradient fundo(0, 0, 280, 85);
    fundo.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    fundo.setColorAt(1, QColor(0x3c, 0x6e, 0xa8));
    p.fillRect(pixmap.rect(), fundo);
    QFont fonte = p.font();
    fonte.setPixelSize(30);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Varnek"));
    return pixmap;
}

} // namespace

TfrmSelecionarBanco::TfrmSelecionarBanco(ModeloSelecionarBanco& modelo, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), m_modelo(modelo)
{
    setObjectName(QStringLiteral("frmSelecionarBanco"));
    setWindowTitle(QStringLiteral("Selecionar empresa"));
    // The size fits the children: the buttons end at 146 + 25 = 171 and the combo's right edge at
    // 8 + 281 = 289.
    setFixedSize(297, 177);

    auto* imagem = new QLabel(this);
    imagem->setGeometry(8, 8, 280, 85);
    imagem->setPixmap(figura());
    auto* rotulo = new QLabel(QStringLiteral("Selecione uma empresa"), this);
    rotulo->setGeometry(8, 98, 281, 16);

    m_cbSelecionarEmpresa = new QComboBox(this);
    m_cbSelecionarEmpresa->setObjectName(QStringLiteral("cbSelecionarEmpresa"));
    m_cbSelecionarEmpresa->setEditable(false);
    m_cbSelecionarEmpresa->setGeometry(8, 116, 281, 22);
    m_cbSelecionarEmpresa->addItems(modelo.itens());
    m_cbSelecionarEmpresa->setCurrentIndex(modelo.escolhido());

    m_btEntrar = new QPushButton(QStringLiteral("Entrar"), this);
    // Cancelar sits at 214, so 214 + 75 = 289 lines its right edge up with the combo above.
    m_btEntrar->setGeometry(132, 146, 75, 25);
    m_btEntrar->setDefault(true);
    m_btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_btCancelar->setGeometry(214, 146, 75, 25);

    // The index is read at click time, so the model changes only when Entrar is pressed.
    connect(m_btEntrar, &QPushButton::clicked, this, [this] {
        m_modelo.escolher(m_cbSelecionarEmpresa->currentIndex());
        accept();
    });
    connect(m_btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool executarSelecionarBanco(ModeloSelecionarBanco& modelo)
{
    TfrmSelecionarBanco dialogo(modelo);
    // Puts the dialog's centre on the centre of the screen's available area; with no primary
    // screen the dialog keeps its default position.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        dialogo.move(tela->availableGeometry().center() - dialogo.rect().center());
    // True only for Entrar; Cancelar and closing the window both reject.
    return dialogo.exec() == QDialog::Accepted;
}
