/*
 * Builds a toolbar of formatting actions for one QTextEdit. Character formats (bold, italic,
 * underline, colour, font family and size) all go through aplicarFormato, which merges them into
 * the selection and into the format for further typing. List, indent and alignment actions change
 * the current block or paragraph instead. Cut, copy, paste and undo are wired straight to the
 * editor's own slots. The font size list maps the HTML sizes 1..7 to point sizes so the editor
 * shows them as browsers do.
 */
#include "BarraFormatacao.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QUrl>

namespace {

// With no selection the word under the cursor is formatted, as in common word processors.
void aplicarFormato(QTextEdit* editor, const QTextCharFormat& formato)
{
    QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    // Merging, not setting, keeps the other attributes of the text; e.g. making bold text italic
    // leaves it bold.
    cursor.mergeCharFormat(formato);
    // Also merged into the editor's current format, so text typed next at the cursor carries the
    // new attribute.
    editor->mergeCurrentCharFormat(formato);
}

} // namespace

const QList<QPair<QString, int>>& BarraFormatacao::tamanhos()
{
    // Size 4 has no entry; the combo's data holds the HTML size, not the index.
    static const QList<QPair<QString, int>> lista{
        {QStringLiteral("Pequena"), 1}, {QStringLiteral("Média"), 2}, {QStringLiteral("Normal"), 3},
        {QStringLiteral("Maior"), 5},   {QStringLiteral("Grande"), 6}, {QStringLiteral("Extra Grande"), 7}};
    return lista;
}

int BarraFormatacao::pontosDoTamanhoHtml(int tamanho)
{
    static const int pontos[] = {8, 10, 12, 14, 18, 24, 36};
    // The size is clamped to 1..7 before indexing, so any int is safe here; e.g. 3 gives pontos[2]
    // = 12 points and 9 is read as 7, giving 36.
    return pontos[qBound(1, tamanho, 7) - 1];
}

BarraFormatacao::BarraFormatacao(QTextEdit* editor, QWidget* parent) : QToolBar(parent), m_editor(editor)
{
    // Generic lambda: each call adds one checkable action whose triggered(bool) hands the new
    // checked state to `aplicar`, which fills a fresh format that is then merged.
    const auto alternar = [this](const QString& texto, auto aplicar) {
        QAction* acao = addAction(texto);
        acao->setCheckable(true);
        connect(acao, &QAction::triggered, this, [this, aplicar](bool ligado) {
            QTextCharFormat formato;
            aplicar(formato, ligado);
            aplicarFormato(m_editor, formato);
        });
    };
    // Unchecking sets the weight back to Normal rather than leaving it unset, so the merge really
    // removes bold.
    alternar(QStringLiteral("Negrito"), [](QTextCharFormat& f, bool l) { f.setFontWeight(l ? QFont::Bold : QFont::Normal); });
    alternar(QStringLiteral("Itálico"), [](QTextCharFormat& f, bool l) { f.setFontItalic(l); });
    alternar(QStringLiteral("Sublinhado"), [](QTextCharFormat& f, bool l) { f.setFontUnderline(l); });
    addAction(QStringLiteral("Selecione a cor para o Texto"), this, &BarraFormatacao::escolherCor);
    addAction(QStringLiteral("Numeração"), this, [this] { lista(true); });
    addAction(QStringLiteral("Marcadores"), this, [this] { lista(false); });
    addAction(QStringLiteral("Diminuir Recuo"), this, [this] { recuo(-1); });
    addAction(QStringLiteral("Aumentar Recuo"), this, [this] { recuo(1); });
    addAction(QStringLiteral("Alinhar à Esquerda"), this, [this] { m_editor->setAlignment(Qt::AlignLeft); });
    addAction(QStringLiteral("Centralizar"), this, [this] { m_editor->setAlignment(Qt::AlignHCenter); });
    addAction(QStringLiteral("Alinhar à Direita"), this, [this] { m_editor->setAlignment(Qt::AlignRight); });
    addAction(QStringLiteral("Inserir Imagem"), this, &BarraFormatacao::inserirImagem);
    addAction(QStringLiteral("Linha Horizontal"), this, [this] { m_editor->insertHtml(QStringLiteral("<hr>")); });
    // These four act on the editor directly and ignore the bar's own formatting path.
    addAction(QStringLiteral("Recortar ..."), m_editor, &QTextEdit::cut);
    addAction(QStringLiteral("Copiar ..."), m_editor, &QTextEdit::copy);
    addAction(QStringLiteral("Colar ..."), m_editor, &QTextEdit::paste);
    addAction(QStringLiteral("Hiperlink"), this, &BarraFormatacao::inserirLink);
    addAction(QStringLiteral("Desfazer"), m_editor, &QTextEdit::undo);

    addWidget(new QLabel(QStringLiteral("Fonte:")));
    auto* fonte = new QFontComboBox;
    fonte->setObjectName(QStringLiteral("cbFonte"));
    addWidget(fonte);
    connect(fonte, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        QTextCharFormat formato;
        formato.setFontFamilies({f.family()});
        aplicarFormato(m_editor, formato);
    });
    addWidget(new QLabel(QStringLiteral("Tamanho:")));
    auto* tamanho = new QComboBox;
    tamanho->setObjectName(QStringLiteral("cbTamanho"));
    for (const auto& [nome, html] : tamanhos())
        tamanho->addItem(nome, html);
    // Index 2 is "Normal" (HTML size 3), i.e. 12 points, matching the editor's usual starting
    // size.
    tamanho->setCurrentIndex(2);
    addWidget(tamanho);
    // `activated` fires only on a user choice, so setting the index above does not reformat
    // anything; the item's data, not the index, picks the size.
    connect(tamanho, &QComboBox::activated, this, [this, tamanho](int indice) {
        QTextCharFormat formato;
        formato.setFontPointSize(pontosDoTamanhoHtml(tamanho->itemData(indice).toInt()));
        aplicarFormato(m_editor, formato);
    });
}

void BarraFormatacao::escolherCor()
{
    // The dialog starts at the current text colour; a cancelled dialog gives an invalid colour and
    // changes nothing.
    const QColor cor = QColorDialog::getColor(m_editor->textColor(), this);
    if (!cor.isValid())
        return;
    QTextCharFormat formato;
    formato.setForeground(cor);
    aplicarFormato(m_editor, formato);
}

void BarraFormatacao::lista(bool numerada)
{
    QTextCursor cursor = m_editor->textCursor();
    QTextListFormat formato;
    formato.setStyle(numerada ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
    // createList turns the cursor's block, or every block it spans, into a new decimal or disc
    // list.
    cursor.createList(formato);
}

void BarraFormatacao::recuo(int passo)
{
    QTextCursor cursor = m_editor->textCursor();
    QTextBlockFormat formato = cursor.blockFormat();
    // Indent never goes below zero; e.g. "Diminuir Recuo" at indent 0 keeps it at 0.
    formato.setIndent(qMax(0, formato.indent() + passo));
    cursor.setBlockFormat(formato);
}

void BarraFormatacao::inserirImagem()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Inserir Imagem"), {},
                                                         QStringLiteral("Imagens (*.jpg *.jpeg *.png *.gif *.bmp)"));
    if (!arquivo.isEmpty())
        m_editor->textCursor().insertImage(QUrl::fromLocalFile(arquivo).toString());
}

void BarraFormatacao::inserirLink()
{
    bool ok = false;
    const QString endereco = QInputDialog::getText(this, QStringLiteral("Hiperlink"), QStringLiteral("Endereço:"),
                                                   QLineEdit::Normal, QStringLiteral("http://"), &ok);
    if (!ok || endereco.trimmed().isEmpty())
        return;
    QTextCursor cursor = m_editor->textCursor();
    // Selected text becomes the link text and is replaced by the link; without a selection the
    // address itself is shown.
    const QString texto = cursor.hasSelection() ? cursor.selectedText() : endereco;
    // Both href and text are HTML-escaped, so quotes or angle brackets in them cannot break the
    // inserted tag.
    cursor.insertHtml(QStringLiteral("<a href=\"%1\">%2</a>").arg(endereco.toHtmlEscaped(), texto.toHtmlEscaped()));
}
