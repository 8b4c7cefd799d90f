/*
 * Builds and runs the parameter editor for one screen. The constructor takes the parameters the
 * screen declares, reads each one's current value, and fills a table of read-only cells plus one
 * editor widget per row in the value column, with the dialog filtering each editor's keys. Gravar
 * checks every shown value first and stops at the first refusal, then stores only the rows that
 * differ from ValorCarregado and copies each stored row back into m_parametros, so Alterados and
 * reject see the saved state. eventFilter turns Enter into row-to-row movement, and
 * registrarParametrosTelaNoMenu ties the dialog to the screen's title-bar menu.
 */
#include "framework/widgets/FParametrosTela.h"

#include "framework/widgets/AcoesMenuTela.h"
#include "framework/widgets/FMdiChild.h"
#include "platform/ui/ErroPadrao.h"
#include "platform/ui/MessageBoxes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString nomeDoTipo(TParametro::Tipo tipo)
{
    // Sets the label for the "Tipo" column; Texto, and any value not listed, falls out of the
    // switch and gets "Texto".
    switch (tipo) {
    case TParametro::Inteiro: return QStringLiteral("Inteiro");
    case TParametro::SimNao: return QStringLiteral("Sim/Não");
    case TParametro::Lista: return QStringLiteral("Lista");
    case TParametro::Relatorio: return QStringLiteral("Código de relatório");
    case TParametro::Texto: break;
    }
    return QStringLiteral("Texto");
}

QTableWidgetItem* celulaFixa(const QString& texto)
{
    auto* item = new QTableWidgetItem(texto);
    // Only the value column's widget edits. The tooltip carries the whole text, which the narrowed
    // columns may cut.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setToolTip(texto);
    return item;
}

// The value's editor: a choice for lists and yes/no (a value outside the choices is kept and shown), text otherwise.
QWidget* editorDoValor(const TParametro& p)
{
    if (p.tipo == TParametro::Lista || p.tipo == TParametro::SimNao) {
        auto* escolha = new QComboBox;
        // The blank first entry lets an empty value be chosen and shown.
        escolha->addItem(QString());
        escolha->addItems(p.ValoresPermitidos);
        // setCurrentText only selects an existing item, so without this a stored "X" outside the
        // list would show the blank entry, and Alterados would report a change nobody made.
        if (escolha->findText(p.Valor) < 0)
            escolha->addItem(p.Valor);
        escolha->setCurrentText(p.Valor);
        return escolha;
    }
    return new QLineEdit(p.Valor);
}

} // namespace

TfrmParametrosTela::TfrmParametrosTela(TSistema& sistema, const QString& nomeTela, const QString& tituloTela,
                                       QWidget* parent)
    : QDialog(parent), m_sistema(sistema), m_parametros(parametrosDaTela(nomeTela))
{
    setObjectName(QStringLiteral("frmParametrosTela"));
    setWindowTitle(QStringLiteral("Parâmetros da Tela - %1").arg(tituloTela));
    // Fixed: a window manager draws no resize strip under it; the values, and most of each description, stay in
    // view at this size (it fits a 1366-pixel screen).
    setFixedSize(1180, 360);
    // The result is ignored: after a read failure the table is still built from whatever the
    // parameters hold.
    executarMostrandoErro([this] {
        for (TParametro& p : m_parametros)
            p.Ler(m_sistema);
    });

    // One row per parameter; kColunas, the enum's last member, gives the six columns.
    grdParametros = new QTableWidget(int(m_parametros.size()), kColunas, this);
    grdParametros->setObjectName(QStringLiteral("grdParametros"));
    grdParametros->setHorizontalHeaderLabels({QStringLiteral("Grupo"), QStringLiteral("Parâmetro"),
                                              QStringLiteral("Valor"), QStringLiteral("Tipo"),
                                              QStringLiteral("Valores permitidos"), QStringLiteral("Descrição")});
    for (int linha = 0; linha < m_parametros.size(); ++linha) {
        const TParametro& p = m_parametros[linha];
        grdParametros->setItem(linha, cGrupo, celulaFixa(p.Grupo));
        grdParametros->setItem(linha, cNome, celulaFixa(p.Nome));
        grdParametros->setItem(linha, cDescricao, celulaFixa(p.Descricao));
        grdParametros->setItem(linha, cTipo, celulaFixa(nomeDoTipo(p.tipo)));
        grdParametros->setItem(linha, cValores, celulaFixa(p.ValoresPermitidos.join(QStringLiteral(" | "))));
        QWidget* editor = editorDoValor(p);
        // The dialog sees each editor's key presses before the editor does; this is how
        // eventFilter gets Enter.
        editor->installEventFilter(this);
        grdParametros->setCellWidget(linha, cValor, editor);
    }
    // The columns before the description as wide as their titles or widest texts (the value at least as wide as
    // its longest choice); the description takes the rest of the width, whole in its tooltip, so the value never
    // leaves the window.
    for (int coluna = 0; coluna < cDescricao; ++coluna)
        grdParametros->resizeColumnToContents(coluna);
    // For example, a content width of 90 becomes 160, while 200 stays 200.
    grdParametros->setColumnWidth(cValor, std::max(grdParametros->columnWidth(cValor), 160));
    // The allowed values are whole in their tooltip: a long list leaves room for the description.
    grdParametros->setColumnWidth(cValores, std::min(grdParametros->columnWidth(cValores), 160));
    // cDescricao is the last column, so it takes whatever width is left.
    grdParametros->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    // With no parameters, the label sits above the empty table.
    if (m_parametros.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("Nenhum parâmetro declarado para esta tela."), this));
    layout->addWidget(grdParametros);
    auto* botoes = new QDialogButtonBox(this);
    // ApplyRole emits neither accepted nor rejected, so saving never closes the dialog; Gravar is
    // connected directly.
    QPushButton* gravar = botoes->addButton(QStringLiteral("Gravar"), QDialogButtonBox::ApplyRole);
    gravar->setObjectName(QStringLiteral("btnGravar"));
    QPushButton* fechar = botoes->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    // Enter belongs to the values (next value, or save on the last one): no button takes it.
    for (QPushButton* botao : {gravar, fechar}) {
        botao->setAutoDefault(false);
        botao->setDefault(false);
    }
    layout->addWidget(botoes);
    connect(gravar, &QPushButton::clicked, this, &TfrmParametrosTela::Gravar);
    // The pointer to the virtual reject dispatches to the override, so closing this way also asks
    // about unsaved edits.
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QWidget* TfrmParametrosTela::editorDaLinha(int linha) const { return grdParametros->cellWidget(linha, cValor); }

QString TfrmParametrosTela::valorMostrado(int linha) const
{
    QWidget* editor = editorDaLinha(linha);
    if (auto* escolha = qobject_cast<QComboBox*>(editor))
        return escolha->currentText();
    // The constructor only creates combo boxes or line edits, so every other editor is a
    // QLineEdit.
    return static_cast<QLineEdit*>(editor)->text();
}

QStringList TfrmParametrosTela::Alterados() const
{
    // Compares against ValorCarregado, which Gravar refreshes for each row it stores, so saved
    // rows drop out of the list.
    QStringList nomes;
    for (int linha = 0; linha < m_parametros.size(); ++linha)
        if (valorMostrado(linha) != m_parametros[linha].ValorCarregado)
            nomes << m_parametros[linha].Nome;
    return nomes;
}

bool TfrmParametrosTela::Gravar()
{
    // Works on a copy, so a refusal leaves m_parametros untouched.
    QList<TParametro> novos = m_parametros;
    QStringList gravados;
    bool recusado = false;
    executarMostrandoErro([&] {
        // Stops at the first refused value and moves the focus to its editor; the rows after it
        // are not checked.
        for (int linha = 0; linha < novos.size() && !recusado; ++linha) {
            novos[linha].Valor = valorMostrado(linha);
            if (const QString recusa = novos[linha].Recusa(m_sistema); !recusa.isEmpty()) {
                MessageBoxes::current().erro(recusa);
                editorDaLinha(linha)->setFocus();
                recusado = true;
            }
        }
    });
    if (recusado)
        return false;
    // Runs only when every value passed Recusa. Rows equal to their loaded value are skipped and
    // nothing is written for them.
    const bool gravou = executarMostrandoErro([&] {
        for (int linha = 0; linha < novos.size(); ++linha) {
            TParametro& p = novos[linha];
            if (p.Valor == m_parametros[linha].ValorCarregado)
                continue;
            gravados << QStringLiteral("%1 = \"%2\" (antes \"%3\")").arg(p.Nome, p.Valor, p.ValorCarregado);
            p.Gravar(m_sistema);
            // Each row is updated right after its own store, so if a later row fails, the earlier
            // ones already count as saved.
            m_parametros[linha] = p;
        }
    });
    if (!gravou)
        return false;
    // One changed parameter shows, for example, Gravado: LIMITE = "5" (antes "3").
    MessageBoxes::current().informacao(
        gravados.isEmpty() ? QStringLiteral("Nenhum valor foi alterado: nada a gravar.")
                           : QStringLiteral("Gravado:\n%1\n\nVale a partir da próxima abertura da tela.")
                                 .arg(gravados.join(u'\n')));
    return true;
}

void TfrmParametrosTela::reject()
{
    // Edits are never lost without a word; No (the default, what a stray Enter answers) keeps the window open.
    const QStringList alterados = Alterados();
    // Returns early and keeps the dialog open unless the user confirms.
    if (!alterados.isEmpty()
        && !MessageBoxes::current().confirmacao(
            QStringLiteral("Os valores alterados de %1 não foram gravados. Fechar sem gravar?")
                .arg(alterados.join(QStringLiteral(", "))),
            MessageBoxes::PadraoNao))
        return;
    QDialog::reject();
}

bool TfrmParametrosTela::eventFilter(QObject* objeto, QEvent* event)
{
    // Only Return and Enter key presses are handled here; every other event passes on unchanged.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, event);
    const auto* tecla = static_cast<QKeyEvent*>(event);
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, event);
    // An open list takes Enter as its choice.
    if (auto* escolha = qobject_cast<QComboBox*>(objeto); escolha && escolha->view()->isVisible())
        return QDialog::eventFilter(objeto, event);
    // Finds the row whose editor received the key.
    for (int linha = 0; linha < m_parametros.size(); ++linha) {
        if (editorDaLinha(linha) != objeto)
            continue;
        if (linha + 1 < m_parametros.size()) {
            editorDaLinha(linha + 1)->setFocus();
            // Makes the next value cell current as well, so the table's current cell follows the
            // focus.
            grdParametros->setCurrentCell(linha + 1, cValor);
        } else {
            // Saves on the last row; on a refusal Gravar has already moved the focus to the
            // refused editor.
            Gravar();
        }
        // Consumed, so neither the editor nor the dialog's own Enter handling acts on it.
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}

void registrarParametrosTelaNoMenu()
{
    registrarAcaoMenuTela(EntradaMenuTela::mmParametro, [](TfMdiChild& tela) {
        // A screen built without a system has no parameter store, so the entry does nothing there.
        if (!tela.SistemaDaTela())
            return;
        // The dialog lives on the stack with the screen as parent; exec blocks until it closes.
        TfrmParametrosTela editor(*tela.SistemaDaTela(), tela.objectName().toUpper(), tela.windowTitle(), &tela);
        editor.exec();
    });
}
