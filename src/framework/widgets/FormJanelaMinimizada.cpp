#include "framework/widgets/FormJanelaMinimizada.h"

#include "framework/widgets/FMdiChild.h"
#include "framework/widgets/KSImage.h"
#include "framework/widgets/Tag.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int Largura = 296;
constexpr int Altura = 38;
constexpr int EsquerdaLegenda = 1 + 9;
constexpr int EsquerdaJanelinha = 1 + 263;   // the small window picture, right of the caption

// The tile's pictures: a soft gradient, brighter when lit.
QImage fundo(const QColor& topo, const QColor& base)
{
    QImage imagem(Largura, Altura, QImage::Format_RGB32);
    QPainter p(&imagem);
    QLinearGradient gradiente(0, 0, 0, Altura);
    gradiente.setColorAt(0, topo);
    gradiente.setColorAt(1, base);
    p.fillRect(imagem.rect(), gradiente);
    return imagem;
}

QImage janelinha()
{
    QImage imagem(24, 24, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setPen(QColor(30, 60, 140));
    p.setBrush(Qt::white);
    p.drawRect(2, 4, 19, 15);
    p.fillRect(3, 5, 18, 4, QColor(65, 131, 251));
    return imagem;
}

// The click area over the whole tile: lights it and restores the screen.
class CliqueMiniatura : public TKSImage
{
public:
    using TKSImage::TKSImage;
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        TKSImage::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
            OnClick();
    }
};

} // namespace

TfrmFormJanelaMinimizada::TfrmFormJanelaMinimizada(TfMdiChild* tela, const QRect& geometria)
    : m_janela(tela), m_geometria(geometria)
{
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    SetTag(this, TagMiniatura);
    m_imagens.Add(QStringLiteral("NORMAL"), fundo(QColor(235, 242, 255), QColor(190, 210, 250)));
    m_imagens.Add(QStringLiteral("ACESA"), fundo(QColor(255, 255, 255), QColor(150, 190, 255)));

    // A single thin border around a white client area of 296 × 38.
    auto* moldura = new QFrame;
    moldura->setFrameStyle(QFrame::Box | QFrame::Plain);
    moldura->setLineWidth(1);
    moldura->setFixedSize(Largura + 2, Altura + 2);
    moldura->setAutoFillBackground(true);
    QPalette branca = moldura->palette();
    branca.setColor(QPalette::Window, Qt::white);
    moldura->setPalette(branca);
    setWidget(moldura);
    setFixedSize(moldura->size());

    m_fundo = new TKSImage(moldura);
    m_fundo->setGeometry(1, 1, Largura, Altura);
    m_lblCaption = new QLabel(moldura);
    m_lblCaption->move(EsquerdaLegenda, 1 + 12);
    // The screens' own font ("MS Sans Serif" 11 pixels, bold), in which the longest caption fits before the picture.
    QFont negrito(QStringLiteral("Liberation Sans"));
    negrito.setStyleHint(QFont::SansSerif);
    negrito.setPixelSize(11);
    negrito.setBold(true);
    m_lblCaption->setFont(negrito);
    m_lblCaption->setAutoFillBackground(true);
    // The band is the label's own window colour, not the role it would take from the tile (a white box).
    m_lblCaption->setBackgroundRole(QPalette::Window);
    auto* pequena = new TKSImage(moldura);
    pequena->setGeometry(EsquerdaJanelinha, 1 + 5, 24, 24);
    pequena->setPixmap(QPixmap::fromImage(janelinha()));
    auto* area = new CliqueMiniatura(moldura);
    area->setGeometry(1, 1, Largura, Altura);
    area->setCursor(Qt::PointingHandCursor);
    m_areaClique = area;

    m_fundo->OnMouseEnter = area->OnMouseEnter = [this] { entrar(); };
    m_fundo->OnMouseLeave = area->OnMouseLeave = [this] { sair(); };
    area->OnClick = [this] { Restaurar(); };
    mostrarIluminacao();
    // A screen that goes away takes its tile with it.
    if (tela)
        connect(tela, &QObject::destroyed, this, &QObject::deleteLater);
}

void TfrmFormJanelaMinimizada::SetCaption(const QString& legenda)
{
    m_lblCaption->setText(legendaMiniatura(legenda));
    m_lblCaption->adjustSize();
    // Never under the picture: a caption wider than its room is cut at the picture's edge.
    m_lblCaption->resize(qMin(m_lblCaption->width(), EsquerdaJanelinha - 2 - EsquerdaLegenda), m_lblCaption->height());
    setWindowTitle(legenda);
}

QString TfrmFormJanelaMinimizada::Caption() const { return m_lblCaption->text(); }

QColor TfrmFormJanelaMinimizada::CorFaixa() const { return m_lblCaption->palette().color(QPalette::Window); }

QImage TfrmFormJanelaMinimizada::ImagemFundo() const { return m_fundo->pixmap().toImage(); }

void TfrmFormJanelaMinimizada::entrar()
{
    if (m_iluminacao.entrar())
        mostrarIluminacao();
}

void TfrmFormJanelaMinimizada::sair()
{
    if (m_iluminacao.sair())
        mostrarIluminacao();
}

void TfrmFormJanelaMinimizada::mostrarIluminacao()
{
    m_fundo->setPixmap(QPixmap::fromImage(m_imagens.Images[m_iluminacao.indiceImagem()].Image));
    QPalette faixa = m_lblCaption->palette();
    faixa.setColor(QPalette::Window, m_iluminacao.corFaixa());
    faixa.setColor(QPalette::WindowText, Qt::white);
    m_lblCaption->setPalette(faixa);
}

void TfrmFormJanelaMinimizada::Restaurar()
{
    QMdiArea* area = mdiArea();
    if (m_janela && m_janela->Moldura()) {
        QMdiSubWindow* moldura = m_janela->Moldura();
        m_janela->SuspenderFormShow(true);
        SetTag(m_janela, TagRestauradaPelaMiniatura);
        moldura->show();
        moldura->setGeometry(m_geometria);
        m_janela->SuspenderFormShow(false);
        if (area)
            area->setActiveSubWindow(moldura);   // the keys go back to the field that had them
    }
    // The tile leaves the frame at once, so the others close up around the gap.
    hide();
    if (area)
        area->removeSubWindow(this);
    deleteLater();
    if (area)
        ArranjarMiniaturas(area);
}

void ArranjarMiniaturas(QMdiArea* area)
{
    if (!area)
        return;
    const QList<QMdiSubWindow*> filhas = area->subWindowList(QMdiArea::CreationOrder);
    QList<int> tags;
    for (const QMdiSubWindow* filha : filhas)
        tags << Tag(filha);
    int altura = 0;
    for (const QMdiSubWindow* filha : filhas)
        if (Tag(filha) == TagMiniatura)
            altura = filha->height();
    const QList<std::optional<QPoint>> posicoes = posicoesMiniaturas(tags, altura);
    for (qsizetype i = 0; i < filhas.size(); ++i)
        if (posicoes[i])
            filhas[i]->move(*posicoes[i]);
}
