/*
 * Ticket search window over PesquisaTicket. The filter row becomes a FiltroTickets that pesquisar
 * hands to the logic behind the waiting panel; the grid is then rebuilt from m_pesquisa.tickets,
 * and the grid's current row is written back to m_pesquisa.atual, which abrirDados, adicionarNota
 * and anexos use to find the ticket they work on. The pop-ups are stack dialogs run with exec, and
 * the views are redrawn from m_pesquisa after actions and when pop-ups close, so the logic's state
 * is what is shown.
 */
#include "features/redmine/widgets/FPesqRedmine.h"

#include "framework/widgets/EsperaComPainel.h"
#include "platform/ui/ErroPadrao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// An empty date edit: its minimum shows as blank.
QDateEdit* campoData()
{
    auto* d = new QDateEdit;
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The minimum is the no-date sentinel: the special value text paints it blank, and dataDe
    // turns it back into a null QDate.
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setSpecialValueText(QStringLiteral(" "));
    // Starting at the minimum leaves the field blank until a date is picked.
    d->setDate(d->minimumDate());
    return d;
}

QDate dataDe(const QDateEdit* d)
{
    // A field left at the sentinel yields a null QDate, so the filter can tell an unset bound from
    // a real one.
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

QString dataHora(const QDateTime& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

QLineEdit* somenteLeitura(const QString& texto)
{
    auto* e = new QLineEdit(texto);
    e->setReadOnly(true);
    return e;
}

} // namespace

TfrmPesqRedmine::TfrmPesqRedmine(const ConfiguracaoRedmine& configuracao, const QString& codEmpresa,
                                 const QString& usuario, QWidget* parent)
    : QDialog(parent), m_pesquisa(configuracao, codEmpresa, usuario)
{
    setObjectName(QStringLiteral("frmPesqRedmine"));
    setWindowTitle(QStringLiteral("Consultar Ticket"));

    auto* filtros = new QGroupBox(QStringLiteral(" Filtros "));
    m_numero = new QLineEdit;
    // The validator admits only digits up to 999999999, which fits an int; an empty field reads as
    // 0 in filtro.
    m_numero->setValidator(new QIntValidator(0, 999999999, m_numero));
    auto* assunto = new QRadioButton(QStringLiteral("Assunto"));
    auto* descricao = new QRadioButton(QStringLiteral("Descrição"));
    assunto->setChecked(true);
    m_onde = new QButtonGroup(this);
    // Button ids 0 and 1 are what filtro tests: id 1 means the text is searched in the
    // description.
    m_onde->addButton(assunto, 0);
    m_onde->addButton(descricao, 1);
    m_texto = new QLineEdit;
    m_inicial = campoData();
    m_final = campoData();
    m_situacao = new QComboBox;
    // Each status keeps its name as the text and its value as item data, which filtro reads back.
    for (const auto& [nome, valor] : situacoesPesquisa())
        m_situacao->addItem(nome, valor);
    auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
    auto* linha = new QHBoxLayout(filtros);
    linha->addWidget(new QLabel(QStringLiteral("Ticket")));
    linha->addWidget(m_numero);
    linha->addWidget(assunto);
    linha->addWidget(descricao);
    linha->addWidget(m_texto, 1);
    linha->addWidget(new QLabel(QStringLiteral("Data Criação Inicial")));
    linha->addWidget(m_inicial);
    linha->addWidget(new QLabel(QStringLiteral("Final")));
    linha->addWidget(m_final);
    linha->addWidget(new QLabel(QStringLiteral("Situação")));
    linha->addWidget(m_situacao);
    linha->addWidget(pesquisar);

    m_grade = new QTableWidget(0, 6);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Ticket"), QStringLiteral("Assunto"), QStringLiteral("Status"),
                                        QStringLiteral("Data Criação"), QStringLiteral("Data Atualização"),
                                        QStringLiteral("Sistema")});
    // Widths in pixels for the six columns, in header order.
    const int larguras[] = {48, 395, 140, 92, 92, 107};
    for (int i = 0; i < 6; ++i)
        m_grade->setColumnWidth(i, larguras[i]);
    // Whole-row, single, read-only selection, so the current row alone identifies the chosen
    // ticket.
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* abrir = new QPushButton(QStringLiteral("Abrir Dados Ticket"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(abrir);
    rodape->addWidget(fechar);

    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(filtros);
    tudo->addWidget(m_grade, 1);
    tudo->addLayout(rodape);

    connect(pesquisar, &QPushButton::clicked, this, &TfrmPesqRedmine::pesquisar);
    connect(abrir, &QPushButton::clicked, this, &TfrmPesqRedmine::abrirDados);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, &TfrmPesqRedmine::abrirDados);
    // A new current cell records its row as the chosen ticket and rebuilds the grid, since the
    // current row is coloured apart; mostrarTickets blocks the grid's signals, so the rebuild does
    // not call back here.
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int linhaAtual) {
        m_pesquisa.atual = linhaAtual;
        mostrarTickets();
    });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

FiltroTickets TfrmPesqRedmine::filtro() const
{
    FiltroTickets f;
    // toInt gives 0 for an empty field, and the validator keeps any other text numeric.
    f.numero = m_numero->text().toInt();
    f.texto = m_texto->text();
    f.naDescricao = m_onde->checkedId() == 1;
    f.inicial = dataDe(m_inicial);
    f.final = dataDe(m_final);
    f.situacao = m_situacao->currentData().toString();
    return f;
}

void TfrmPesqRedmine::pesquisar()
{
    // One request for the list and one per ticket: the window stays painted, dimmed, while they run.
    const FiltroTickets f = filtro();
    // mostrarTickets runs even after an error, redrawing from whatever m_pesquisa then holds.
    executarMostrandoErro([&] { executarComPainel(this, [&] { m_pesquisa.pesquisar(f); }); });
    mostrarTickets();
}

void TfrmPesqRedmine::mostrarTickets()
{
    // Without the blocker, setRowCount and setCurrentCell would emit currentCellChanged and
    // re-enter this method through the lambda set in the constructor.
    const QSignalBlocker bloqueio(m_grade);
    const QList<TicketLido>& tickets = m_pesquisa.tickets;
    // Every cell gets a fresh item on each call; setItem deletes the item it replaces.
    m_grade->setRowCount(int(tickets.size()));
    const QColor fundo = m_grade->palette().base().color();
    for (int i = 0; i < tickets.size(); ++i) {
        const TicketLido& t = tickets[i];
        const QStringList textos{QString::number(t.numero), t.titulo, t.situacao.nome, dataHora(t.criacao),
                                 dataHora(t.atualizacao), t.sistema};
        // coresTicket chooses the row's colours from the status id, whether the row is the chosen
        // one and the palette's base colour.
        const CoresLinha cores = coresTicket(t.situacao.id, i == m_pesquisa.atual, fundo);
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setBackground(cores.fundo);
            item->setForeground(cores.texto);
            m_grade->setItem(i, c, item);
        }
    }
    if (m_pesquisa.atual >= 0)
        m_grade->setCurrentCell(m_pesquisa.atual, 0, QItemSelectionModel::NoUpdate);
}

void TfrmPesqRedmine::abrirDados()
{
    // A negative atual means no ticket is chosen, so the button and the double click do nothing.
    if (m_pesquisa.atual < 0)
        return;
    QDialog dados(this);
    dados.setWindowTitle(QStringLiteral("Dados Ticket"));
    // The form layout is added to the dialog later and filled by the mostrar lambda, which can
    // rebuild it after a note is added.
    auto* campos = new QFormLayout;
    auto* mensagens = new QGroupBox(QStringLiteral(" Mensagens / Observações "));
    auto* notas = new QTableWidget(0, 2);
    notas->setHorizontalHeaderLabels({QStringLiteral("Usuário"), QStringLiteral("Data Criação")});
    notas->horizontalHeader()->setStretchLastSection(true);
    notas->setSelectionBehavior(QAbstractItemView::SelectRows);
    notas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* nota = new QPlainTextEdit;
    nota->setReadOnly(true);
    auto* adicionar = new QPushButton(QStringLiteral("Adicionar Mensagem / Observação"));
    auto* anexos = new QPushButton(QStringLiteral("Anexos"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    auto* descricao = new QPlainTextEdit;
    descricao->setReadOnly(true);
    // Reads tickets[atual] afresh on each call and, because removeRow deletes the row's widgets,
    // replaces the six read-only fields instead of stacking new ones.
    const auto mostrar = [&] {
        const TicketLido& t = m_pesquisa.tickets[m_pesquisa.atual];
        while (campos->rowCount() > 0)
            campos->removeRow(0);
        campos->addRow(QStringLiteral("Ticket"), somenteLeitura(QString::number(t.numero)));
        campos->addRow(QStringLiteral("Data Criação"), somenteLeitura(dataHora(t.criacao)));
        campos->addRow(QStringLiteral("Status"), somenteLeitura(t.situacao.nome));
        campos->addRow(QStringLiteral("Sistema"), somenteLeitura(t.sistema));
        campos->addRow(QStringLiteral("Data Atualização"), somenteLeitura(dataHora(t.atualizacao)));
        campos->addRow(QStringLiteral("Assunto"), somenteLeitura(t.titulo));
        descricao->setPlainText(t.descricao);
        // Only the author and date are listed; the note text appears below when a row becomes
        // current.
        notas->setRowCount(int(t.notas.size()));
        for (int i = 0; i < t.notas.size(); ++i) {
            notas->setItem(i, 0, new QTableWidgetItem(t.notas[i].usuario.nome));
            notas->setItem(i, 1, new QTableWidgetItem(dataHora(t.notas[i].criacao)));
        }
        // The note text is cleared because the rows it belonged to were just rebuilt.
        nota->clear();
    };
    connect(notas, &QTableWidget::currentCellChanged, &dados, [&](int linha) {
        const TicketLido& t = m_pesquisa.tickets[m_pesquisa.atual];
        // A row out of range, such as -1 when the table empties, clears the text.
        nota->setPlainText(linha >= 0 && linha < t.notas.size() ? t.notas[linha].descricao : QString());
    });
    connect(adicionar, &QPushButton::clicked, &dados, [&] {
        // The ticket is redrawn after the note pop-up closes, whether or not a note was saved.
        adicionarNota(&dados);
        mostrar();
    });
    // this-> is needed because the local button named anexos hides the member function.
    connect(anexos, &QPushButton::clicked, &dados, [&] { this->anexos(&dados); });
    connect(fechar, &QPushButton::clicked, &dados, &QDialog::reject);

    auto* layoutMensagens = new QVBoxLayout(mensagens);
    layoutMensagens->addWidget(notas);
    layoutMensagens->addWidget(nota);
    layoutMensagens->addWidget(adicionar);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(anexos);
    botoes->addStretch();
    botoes->addWidget(fechar);
    auto* layout = new QVBoxLayout(&dados);
    layout->addLayout(campos);
    layout->addWidget(new QLabel(QStringLiteral("Descrição")));
    layout->addWidget(descricao);
    layout->addWidget(mensagens);
    layout->addLayout(botoes);
    mostrar();
    dados.exec();
    // On return the grid is rebuilt from m_pesquisa, so anything changed through the pop-ups shows
    // there.
    mostrarTickets();
}

void TfrmPesqRedmine::adicionarNota(QWidget* pai)
{
    QDialog janela(pai);
    janela.setWindowTitle(QStringLiteral("Adicionar Notas"));
    auto* texto = new QPlainTextEdit;
    auto* gravar = new QPushButton(QStringLiteral("Gravar Nota"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(texto);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(gravar);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);
    connect(fechar, &QPushButton::clicked, &janela, &QDialog::reject);
    connect(gravar, &QPushButton::clicked, &janela, [&] {
        bool gravada = false;
        const QString nota = texto->toPlainText();
        // A failed save or an error keeps the pop-up open with the typed text.
        executarMostrandoErro([&] { executarComPainel(&janela, [&] { gravada = m_pesquisa.adicionarNota(nota); }); });
        if (gravada)
            janela.accept();
    });
    janela.exec();
}

void TfrmPesqRedmine::anexos(QWidget* pai)
{
    QDialog janela(pai);
    janela.setWindowTitle(QStringLiteral("Anexos"));
    auto* nomes = new QListWidget;
    auto* baixar = new QPushButton(QStringLiteral("Download Arquivo"));
    auto* adicionar = new QPushButton(QStringLiteral("Adicionar Arquivo"));
    const auto mostrar = [&] {
        nomes->clear();
        // Names are listed in the ticket's attachment order, so a list row indexes anexos
        // directly.
        for (const AnexoTicket& a : m_pesquisa.tickets[m_pesquisa.atual].anexos)
            nomes->addItem(a.nome);
    };
    connect(baixar, &QPushButton::clicked, &janela, [&] {
        const QList<AnexoTicket>& anexos = m_pesquisa.tickets[m_pesquisa.atual].anexos;
        const int linha = nomes->currentRow();
        // With no row selected currentRow is -1 and nothing is downloaded.
        if (linha < 0 || linha >= anexos.size())
            return;
        // Downloaded by the program with the key in a header; the desktop opens the file, never an address.
        QString arquivo;
        executarMostrandoErro([&] { executarComPainel(&janela, [&] { arquivo = m_pesquisa.baixarAnexo(anexos[linha]); }); });
        // An empty path, as after an error, opens nothing.
        if (!arquivo.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    });
    connect(adicionar, &QPushButton::clicked, &janela, [&] {
        const QString arquivo = QFileDialog::getOpenFileName(&janela, QStringLiteral("Adicionar Arquivo"));
        // A cancelled file dialog gives an empty name, so nothing is sent.
        if (!arquivo.isEmpty())
            executarMostrandoErro([&] { executarComPainel(&janela, [&] { m_pesquisa.adicionarAnexo(arquivo); }); });
        // The list is redrawn even after a cancel or an error.
        mostrar();
    });
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(nomes);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(baixar);
    botoes->addWidget(adicionar);
    layout->addLayout(botoes);
    mostrar();
    janela.exec();
}
