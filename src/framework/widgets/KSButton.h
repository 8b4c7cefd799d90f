#pragma once
#include "framework/KSImageList.h"
#include "framework/LayoutBotao.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>

// A push button whose picture is chosen by naming an action of a picture list ("FECHAR", "PESQUISAR" ...). The
// action name chooses the picture and nothing else: a click runs the click handlers and nothing more. With no
// picture of its own (Icon) and no list linked it is a plain push button showing its glyph (the QIcon).
class TKSButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TKSButton(QWidget* parent = nullptr);
    explicit TKSButton(const QString& caption, QWidget* parent = nullptr);

    // A picture of the button's own, drawn at its own size when no list is linked.
    QImage Icon() const { return m_icon; }
    void SetIcon(const QImage& icon);

    // The list the pictures come from (not owned). Linking it resolves the action name again, or else applies
    // the image index again.
    TKSImageList* ImageList() const { return m_imageList; }
    void SetImageList(TKSImageList* lista);

    // A picture by position. A position whose item has an action name becomes that action (and the index -1);
    // values below -1 become -1.
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int indice);

    // The action name: stored upper-case when the linked list has an item of that name, as given otherwise.
    QString Action() const { return m_action; }
    void SetAction(const QString& acao);

    // Position of the list item the action resolved to, -1 when none. Kept until Action, ImageIndex or ImageList
    // is set again.
    int IndiceAcao() const { return m_indiceAcao; }

    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return m_margin; }       // -1: picture and caption centred together
    void SetMargin(int margem);
    int Spacing() const { return m_spacing; }     // -1: spread over the room left
    void SetSpacing(int espacamento);

    // Whether the button draws its own picture (an Icon or a linked list) instead of the plain push button.
    bool DesenhaImagem() const;
    // The picture for the current state: the resolved item's (grey when disabled), else the item at ImageIndex,
    // else, with no list, the Icon. Null when the picture area stays empty.
    QImage ImagemAtual() const;
    // Where picture and caption stand now, in the button's coordinates.
    PosicoesBotao Posicoes() const;
    // The picture area: the list's Width × Height when linked, else the Icon's size.
    QSize TamanhoImagem() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect areaConteudo() const;

    QImage m_icon;
    QPointer<TKSImageList> m_imageList;
    int m_imageIndex = -1;
    QString m_action;
    int m_indiceAcao = -1;
    TButtonLayout m_layout = TButtonLayout::blGlyphLeft;
    int m_margin = -1;
    int m_spacing = 4;
};
