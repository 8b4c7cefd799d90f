#pragma once
#include "framework/KSImageList.h"
#include "framework/Miniaturas.h"
#include "framework/widgets/KSImage.h"

#include <QMdiSubWindow>
#include <QPointer>

class QLabel;
class QMdiArea;
class TfMdiChild;

// The tile that stands for a minimized screen in the main window's frame: the screen's caption on a coloured band,
// lit under the mouse; a click or double click brings the screen back at its former place and size.
class TfrmFormJanelaMinimizada : public QMdiSubWindow
{
    Q_OBJECT
public:
    // `geometria` is the screen frame's place and size when it was minimized.
    TfrmFormJanelaMinimizada(TfMdiChild* tela, const QRect& geometria);

    void SetCaption(const QString& legenda);
    QString Caption() const;
    TfMdiChild* Janela() const { return m_janela; }
    QRect Geometria() const { return m_geometria; }

    bool Acesa() const { return m_iluminacao.acesa(); }
    QColor CorFaixa() const;
    QImage ImagemFundo() const;
    const TKSImageList& Imagens() const { return m_imagens; }
    QWidget* AreaClique() const { return m_areaClique; }
    QLabel* lblCaption() const { return m_lblCaption; }

    // Brings the screen back as it was and closes the tile.
    void Restaurar();

private:
    void entrar();
    void sair();
    void mostrarIluminacao();

    QPointer<TfMdiChild> m_janela;
    QRect m_geometria;
    IluminacaoMiniatura m_iluminacao;
    TKSImageList m_imagens;
    TKSImage* m_fundo;
    QLabel* m_lblCaption;
    TKSImage* m_areaClique;
};

// Stacks the tiles of `area` from its last child to the first, at the left edge.
void ArranjarMiniaturas(QMdiArea* area);
