/*
 * Draws its own picture and caption once it has an Icon or a linked picture list; otherwise it
 * paints as the stock push button. SetAction, SetImageIndex and SetImageList keep three fields in
 * step: an action name resolved to a list position (m_indiceAcao), or a plain image index, and a
 * resolved action wins when painting. Posicoes places picture and caption inside the style's
 * content rectangle, and paintEvent draws the style's bevel and then picture, caption and focus
 * frame over it.
 */
#include "framework/widgets/KSButton.h"

#include "framework/EfeitosImagem.h"
#include "framework/KSImageList.h"
#include "framework/widgets/DesenhoBotao.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TKSButton::TKSButton(QWidget* parent) : TKSButton(QString(), parent) {}

TKSButton::TKSButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Like the buttons of the original screens, a button is never pressed by Enter unless made the default.
    setAutoDefault(false);
}

// Geometry is refreshed as well, because with no list linked the Icon's size feeds sizeHint.
void TKSButton::SetIcon(const QImage& icon)
{
    m_icon = icon;
    updateGeometry();
    update();
}

// Resolving again here matters because SetAction and SetImageIndex only resolve against a list
// that is already linked; a name given earlier was stored as given, with m_indiceAcao left at -1.
void TKSButton::SetImageList(TKSImageList* lista)
{
    m_imageList = lista;
    if (lista) {
        if (!m_action.isEmpty())
            SetAction(m_action);
        else if (m_imageIndex >= 0)
            SetImageIndex(m_imageIndex);
    }
    updateGeometry();
    update();
}

void TKSButton::SetAction(const QString& acao)
{
    // The name is looked up upper-case, so "fechar" and "FECHAR" resolve alike; a hit clears the
    // plain index so that only one way of choosing the picture applies.
    if (!acao.isEmpty() && m_imageList) {
        const QString nome = acao.toUpper();
        const int posicao = m_imageList->IndexOfAction(nome);
        if (posicao >= 0) {
            m_action = nome;
            m_imageIndex = -1;
            m_indiceAcao = posicao;
            update();
            return;
        }
    }
    // With no list or no matching item, the text is kept as given and nothing resolves, so
    // painting falls back to whatever m_imageIndex holds.
    m_action = acao;
    m_indiceAcao = -1;
    update();
}

void TKSButton::SetImageIndex(int indice)
{
    // Example: -5 becomes -1. An in-range index whose item carries an action name becomes that
    // action, and the index is forced to -1 afterwards even if the name did not resolve.
    indice = std::max(indice, -1);
    if (m_imageList && indice >= 0 && indice < m_imageList->Images.size()
        && !m_imageList->Images[indice].Action().isEmpty()) {
        SetAction(m_imageList->Images[indice].Action());
        m_imageIndex = -1;
    } else {
        m_imageIndex = indice;
    }
    update();
}

void TKSButton::SetLayout(TButtonLayout layout)
{
    m_layout = layout;
    update();
}

void TKSButton::SetMargin(int margem)
{
    m_margin = margem;
    update();
}

void TKSButton::SetSpacing(int espacamento)
{
    m_spacing = espacamento;
    updateGeometry();
    update();
}

// An Icon of zero width counts as no picture, while any linked list counts, even an empty one.
bool TKSButton::DesenhaImagem() const { return m_icon.width() > 0 || m_imageList; }

QSize TKSButton::TamanhoImagem() const
{
    return m_imageList ? QSize(m_imageList->Width, m_imageList->Height) : m_icon.size();
}

// Both stored positions are range-checked against the current list, so a position past its end
// yields a null picture instead of an out-of-range read.
QImage TKSButton::ImagemAtual() const
{
    if (!m_imageList)
        return m_icon;
    const TKSImageCollection& itens = m_imageList->Images;
    if (m_indiceAcao >= 0 && m_indiceAcao < itens.size()) {
        const TKSImageItem& item = itens[m_indiceAcao];
        return isEnabled() ? item.Image : imagemDesabilitada(item.Image, item.DisableContrast);
    }
    if (m_imageIndex >= 0 && m_imageIndex < itens.size() && itens[m_imageIndex].Image.width() > 0)
        return itens[m_imageIndex].Image;
    return QImage();
}

QRect TKSButton::areaConteudo() const
{
    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, this);
}

PosicoesBotao TKSButton::Posicoes() const
{
    // Pressed, the picture moves one pixel right and the caption stays.
    const QPoint deslocamento = isDown() ? QPoint(1, 0) : QPoint(0, 0);
    return posicionarImagemELegenda(areaConteudo(), TamanhoImagem(), fontMetrics(), text(), m_layout, m_margin,
                                    m_spacing, layoutDirection(), deslocamento, QPoint(0, 0));
}

// Grows the stock size along the layout's axis: with blGlyphLeft, a 16×16 list, a caption and
// spacing 4, width grows by 20. Spacing -1 adds nothing here, and with no caption the spacing is
// dropped. The result is at least the picture plus 8 each way.
QSize TKSButton::sizeHint() const
{
    QSize tamanho = QPushButton::sizeHint();
    if (!DesenhaImagem())
        return tamanho;
    const QSize imagem = TamanhoImagem();
    const bool lado = m_layout == TButtonLayout::blGlyphLeft || m_layout == TButtonLayout::blGlyphRight;
    const int espaco = text().isEmpty() ? 0 : std::max(m_spacing, 0);
    if (lado)
        tamanho.rwidth() += imagem.width() + espaco;
    else
        tamanho.rheight() += imagem.height() + espaco;
    return tamanho.expandedTo(imagem + QSize(8, 8));
}

void TKSButton::paintEvent(QPaintEvent* event)
{
    if (!DesenhaImagem()) {
        QPushButton::paintEvent(event);
        return;
    }
    // Text and icon are cleared from the style option so the bevel comes out bare; picture and
    // caption are painted over it at the positions from Posicoes.
    QStylePainter pintor(this);
    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    opcao.text.clear();
    opcao.icon = QIcon();
    // The style chooses the frame from the state: disabled, pressed, under the mouse, focused or default, normal.
    pintor.drawControl(QStyle::CE_PushButtonBevel, opcao);

    const PosicoesBotao posicoes = Posicoes();
    const QImage imagem = ImagemAtual();
    if (!imagem.isNull())
        pintor.drawImage(posicoes.imagem, imagem);
    desenharLegenda(pintor, posicoes.legenda, text(), isEnabled(), palette());

    // The focus frame is drawn last so it sits above picture and caption.
    if (hasFocus()) {
        QStyleOptionFocusRect foco;
        foco.initFrom(this);
        foco.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opcao, this);
        pintor.drawPrimitive(QStyle::PE_FrameFocusRect, foco);
    }
}
