/*
 * Task form for the support employee over TarefaRedmineInterno. The constructor saves a picture of
 * the caller's screen and gives it, the origin and the database environment to the logic; abrir
 * then loads the user and lists behind the waiting panel and may offer the login pop-up when no
 * key came back. mostrarTarefa copies the logic's lists and chosen ids into the combos, and
 * lerEscolhas writes the two editable choices back into the issue, so combos and issue ids stay in
 * step. aposCriar copies the prepared text to the clipboard and shows the created number.
 */
#include "features/redmine/widgets/FRedmineInterno.h"

#include "features/redmine/ImagemTela.h"
#include "features/redmine/widgets/CapturaTela.h"
#include "framework/widgets/EsperaComPainel.h"
#include "platform/ui/ErroPadrao.h"

#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

void preencher(QComboBox* combo, const QList<ItemRedmine>& itens, int escolhido)
{
    combo->clear();
    for (const ItemRedmine& i : itens)
        combo->addItem(i.nome, i.id);
    // An id not in the list makes findData return -1, which leaves the combo with no selection.
    combo->setCurrentIndex(combo->findData(escolhido));
}

int escolhido(const QComboBox* combo)
{
    // No selection reads as id 0.
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

QString imagemSalva(QWidget* chamadora)
{
    QString caminho;
    // Unlike the ticket form, this captures even with a null caller, which pictures the primary
    // screen's available area.
    executarMostrandoErro([&] { caminho = salvarImagemTela(capturaTelaTarefa(chamadora)); });
    return caminho;
}

} // namespace

TfrmRedmineInterno::TfrmRedmineInterno(const ConfiguracaoRedmine& configuracao, const AmbienteBanco& banco,
                                       QWidget* chamadora, const QString& caminhoTela, QWidget* parent)
    : JanelaEnvioRedmine(parent)
{
    setObjectName(QStringLiteral("frmRedmineInterno"));
    setWindowTitle(QStringLiteral("Enviar Tarefa Redmine"));
    const OrigemTela origem{caminhoTela, chamadora ? chamadora->objectName() : QString()};
    m_tarefa = std::make_unique<TarefaRedmineInterno>(configuracao, origem, banco, imagemSalva(chamadora));

    auto* escolhas = new QWidget;
    auto* campos = new QFormLayout(escolhas);
    campos->setContentsMargins(0, 0, 0, 0);
    m_projeto = new QComboBox;
    m_tipo = new QComboBox;
    m_situacao = new QComboBox;
    m_prioridade = new QComboBox;
    m_atribuido = new QComboBox;
    m_usuario = new QLineEdit;
    m_usuario->setReadOnly(true);
    m_ticket = new QLineEdit;
    auto* alterar = new QPushButton(QStringLiteral("Alterar Usuário"));
    auto* linhaUsuario = new QHBoxLayout;
    linhaUsuario->addWidget(m_usuario);
    linhaUsuario->addWidget(alterar);
    campos->addRow(QStringLiteral("Projeto"), m_projeto);
    campos->addRow(QStringLiteral("Tipo"), m_tipo);
    campos->addRow(QStringLiteral("Situação"), m_situacao);
    campos->addRow(QStringLiteral("Prioridade"), m_prioridade);
    campos->addRow(QStringLiteral("Atribuído para"), m_atribuido);
    campos->addRow(QStringLiteral("Usuário"), linhaUsuario);
    campos->addRow(QStringLiteral("Ticket"), m_ticket);
    montar(*m_tarefa, escolhas, QStringLiteral("Adicionar Imagem da Tela na Tarefa"));

    connect(alterar, &QPushButton::clicked, this, &TfrmRedmineInterno::alterarUsuario);
    // Only priority and assignee write back into the issue; the other combos are disabled in
    // mostrarTarefa.
    connect(m_prioridade, &QComboBox::currentIndexChanged, this, &TfrmRedmineInterno::lerEscolhas);
    connect(m_atribuido, &QComboBox::currentIndexChanged, this, &TfrmRedmineInterno::lerEscolhas);
    mostrarTarefa();
}

void TfrmRedmineInterno::abrir()
{
    bool comChave = false;
    // The user, the projects and the lists each take a request: the window stays painted, dimmed, meanwhile.
    executarMostrandoErro([&] { executarComPainel(this, [&] { comChave = m_tarefa->abrir(); }); });
    mostrarTarefa();
    // If abrir threw, comChave stays false, so the login pop-up can still open when
    // usuariosFabricante is not empty.
    if (!comChave && !m_tarefa->usuariosFabricante().isEmpty())
        alterarUsuario();
}

void TfrmRedmineInterno::alterarUsuario()
{
    QDialog login(this);
    login.setWindowTitle(QStringLiteral("Login Redmine"));
    auto* usuario = new QLineEdit;
    auto* senha = new QLineEdit;
    senha->setEchoMode(QLineEdit::Password);
    auto* logar = new QPushButton(QStringLiteral("Logar"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    auto* campos = new QFormLayout(&login);
    campos->addRow(QStringLiteral("Usuário"), usuario);
    campos->addRow(QStringLiteral("Senha"), senha);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(logar);
    botoes->addWidget(fechar);
    campos->addRow(botoes);
    connect(senha, &QLineEdit::returnPressed, logar, &QPushButton::click);
    connect(fechar, &QPushButton::clicked, &login, &QDialog::reject);
    connect(logar, &QPushButton::clicked, &login, [&] {
        bool focoSenha = false;
        bool fecha = false;
        // On failure logar sets focoSenha to pick the field to focus; an error leaves it false, so
        // focus goes to the user name.
        executarMostrandoErro([&] { fecha = m_tarefa->logar(usuario->text(), senha->text(), &focoSenha); });
        if (fecha)
            login.accept();
        else
            (focoSenha ? senha : usuario)->setFocus();
    });
    const bool logou = login.exec() == QDialog::Accepted;
    // Only a successful login redraws the form; Fechar leaves it as it was.
    if (logou)
        mostrarTarefa();
}

void TfrmRedmineInterno::mostrarTarefa()
{
    const TarefaRedmineInterno& t = *m_tarefa;
    // Refilling calls clear and setCurrentIndex, which would fire lerEscolhas and overwrite the
    // issue's ids from half-filled combos; blocking the two editable combos prevents that.
    for (QComboBox* c : {m_prioridade, m_atribuido})
        c->blockSignals(true);
    preencher(m_projeto, t.projetos, t.issue.projeto);
    preencher(m_tipo, t.tipos, t.issue.tipo);
    preencher(m_situacao, t.situacoes, t.issue.situacao);
    preencher(m_prioridade, t.prioridades, t.issue.prioridade);
    preencher(m_atribuido, t.atribuiveis, t.issue.atribuido);
    for (QComboBox* c : {m_prioridade, m_atribuido})
        c->blockSignals(false);
    m_usuario->setText(t.nomeUsuario);
    // Project, type, status and number are shown, not chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{m_projeto, m_tipo, m_situacao, m_ticket})
        w->setEnabled(false);
    mostrarEnvio();
    // A prepared task starts with the cursor on the assignee.
    if (t.preparada)
        m_atribuido->setFocus();
}

void TfrmRedmineInterno::lerEscolhas()
{
    // A change in either combo rereads both, so the issue holds the two shown choices, or 0 where
    // none is selected.
    m_tarefa->issue.prioridade = escolhido(m_prioridade);
    m_tarefa->issue.atribuido = escolhido(m_atribuido);
}

void TfrmRedmineInterno::aposCriar()
{
    QGuiApplication::clipboard()->setText(m_tarefa->areaTransferencia);
    // The created issue's id goes into the disabled Ticket field.
    m_ticket->setText(QString::number(m_tarefa->criada().id));
}
