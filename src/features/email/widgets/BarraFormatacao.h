#pragma once
#include <QToolBar>

class QTextEdit;

// The formatting bar of an HTML editor: each action works on the editor's selection.
class BarraFormatacao : public QToolBar
{
    Q_OBJECT
public:
    BarraFormatacao(QTextEdit* editor, QWidget* parent = nullptr);

    // "Tamanho:" names and the HTML font sizes (1..7) they stand for.
    static const QList<QPair<QString, int>>& tamanhos();
    // Point size of an HTML font size, as browsers draw them.
    static int pontosDoTamanhoHtml(int tamanho);

private:
    void inserirImagem();
    void inserirLink();
    void escolherCor();
    void lista(bool numerada);
    void recuo(int passo);

    QTextEdit* m_editor;
};
