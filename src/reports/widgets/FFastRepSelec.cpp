/*
 * Lists the available reports in a read-only grid of code, description and default mark, and
 * returns the chosen row's code. "Imprimir" and a double click both go through escolher(), which
 * stores the code and accepts; "Fechar" rejects and leaves the code at 0. The dialog keeps its own
 * list, so row indexes map straight back to the entries shown.
 */
#include "reports/widgets/FFastRepSelec.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmFastRepSelec::TfrmFastRepSelec(const QVector<LinhaRelatorio>& lista, QWidget* parent)
    : QDialog(parent), m_lista(lista), m_grade(new QTableWidget(int(lista.size()), 3))
{
    setWindowTitle(QStringLiteral("Relatórios disponíveis"));
    m_grade->setObjectName(QStringLiteral("dbgRelatorios"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Relatórios"), QStringLiteral("Padrão")});
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Row r of the grid is entry r of the list; escolher() relies on that to find the code.
    for (int r = 0; r < lista.size(); ++r) {
        m_grade->setItem(r, 0, new QTableWidgetItem(QString::number(lista[r].codigo)));
        m_grade->setItem(r, 1, new QTableWidgetItem(lista[r].descricao));
        m_grade->setItem(r, 2, new QTableWidgetItem(textoPadrao(lista[r].padrao)));
    }
    // The first row starts selected, so "Imprimir" works without a click; an empty list leaves
    // currentRow() at -1.
    if (!lista.isEmpty())
        m_grade->selectRow(0);
    // Only the row is used: a double click on any column picks that report.
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int linha) { escolher(linha); });

    auto* grupo = new QGroupBox(QStringLiteral(" Selecione o relatório "));
    (new QVBoxLayout(grupo))->addWidget(m_grade);
    auto* btnImprimir = new QPushButton(QStringLiteral("Imprimir"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto* btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnImprimir, &QPushButton::clicked, this, [this] { escolher(m_grade->currentRow()); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addLayout(botoes);
    // Fixed: a window manager draws no resize strip under it.
    setFixedSize(560, 360);
}

void TfrmFastRepSelec::escolher(int linha)
{
    // Rejects -1, which "Imprimir" passes when nothing is selected, and any row outside the list;
    // the dialog then stays open.
    if (linha < 0 || linha >= m_lista.size())
        return;
    m_codigo = m_lista[linha].codigo;
    accept();
}
