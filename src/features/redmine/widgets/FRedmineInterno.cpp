#include "features/redmine/widgets/FRedmineInterno.h"

#include "features/redmine/ImagemTela.h"
#include "features/redmine/widgets/CapturaTela.h"
#include "features/redmine/widgets/PainelAnexos.h"
#include "platform/ui/ErroPadrao.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void preencher(QComboBox* combo, const QList<ItemRedmine>& itens, int escolhido)
{
    combo->clear();
    for (const ItemRedmine& i : itens)
        combo->addItem(i.nome, i.id);
    combo->setCurrentIndex(combo->findData(escolhido));
}

int escolhido(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

QString imagemSalva(QWidget* chamadora)
{
    QString caminho;
    executarMostrandoErro([&] { caminho = salvarImagemTela(capturaTelaTarefa(chamadora)); });
    return caminho;
}

} // namespace

TfrmRedmineInterno::TfrmRedmineInterno(const ConfiguracaoRedmine& configuracao, const AmbienteBanco& banco,
                                       QWidget* chamadora, const QString& caminhoTela, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRedmineInterno"));
    setWindowTitle(QStringLiteral("Enviar Tarefa Redmine"));
    const OrigemTela origem{caminhoTela, chamadora ? chamadora->objectName() : QString()};
    m_tarefa = std::make_unique<TarefaRedmineInterno>(configuracao, origem, banco, imagemSalva(chamadora));

    auto* campos = new QFormLayout;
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
    m_titulo = new QLineEdit;
    m_descricao = new QPlainTextEdit;
    campos->addRow(QStringLiteral("Projeto"), m_projeto);
    campos->addRow(QStringLiteral("Tipo"), m_tipo);
    campos->addRow(QStringLiteral("Situação"), m_situacao);
    campos->addRow(QStringLiteral("Prioridade"), m_prioridade);
    campos->addRow(QStringLiteral("Atribuído para"), m_atribuido);
    campos->addRow(QStringLiteral("Usuário"), linhaUsuario);
    campos->addRow(QStringLiteral("Ticket"), m_ticket);
    campos->addRow(QStringLiteral("Título"), m_titulo);
    campos->addRow(QStringLiteral("Descrição"), m_descricao);

    m_anexos = new PainelAnexos(*m_tarefa, m_descricao);

    m_imagemTela = new QCheckBox(QStringLiteral("Adicionar Imagem da Tela na Tarefa"));
    m_imagemTela->setChecked(true);
    m_caminho = new QLineEdit(m_tarefa->caminhoTela());
    m_caminho->setReadOnly(true);
    m_enviar = new QPushButton(QStringLiteral("Enviar Tarefa Redmine"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_imagemTela);
    rodape->addWidget(m_caminho, 1);
    rodape->addWidget(m_enviar);
    rodape->addWidget(fechar);

    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addWidget(m_anexos);
    tudo->addLayout(rodape);

    connect(alterar, &QPushButton::clicked, this, &TfrmRedmineInterno::alterarUsuario);
    connect(m_enviar, &QPushButton::clicked, this, &TfrmRedmineInterno::enviar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    mostrarTarefa();
}

void TfrmRedmineInterno::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!m_aberta) {
        m_aberta = true;
        // After the window is up, so the login pop-up has a parent on the screen.
        QTimer::singleShot(0, this, &TfrmRedmineInterno::abrir);
    }
}

void TfrmRedmineInterno::abrir()
{
    bool comChave = false;
    executarMostrandoErro([&] { comChave = m_tarefa->abrir(); });
    mostrarTarefa();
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
        executarMostrandoErro([&] { fecha = m_tarefa->logar(usuario->text(), senha->text(), &focoSenha); });
        if (fecha)
            login.accept();
        else
            (focoSenha ? senha : usuario)->setFocus();
    });
    login.exec();
    mostrarTarefa();
}

void TfrmRedmineInterno::mostrarTarefa()
{
    const TarefaRedmineInterno& t = *m_tarefa;
    preencher(m_projeto, t.projetos, t.issue.projeto);
    preencher(m_tipo, t.tipos, t.issue.tipo);
    preencher(m_situacao, t.situacoes, t.issue.situacao);
    preencher(m_prioridade, t.prioridades, t.issue.prioridade);
    preencher(m_atribuido, t.atribuiveis, t.issue.atribuido);
    m_usuario->setText(t.nomeUsuario);
    m_titulo->setText(t.issue.titulo);
    m_descricao->setPlainText(t.issue.descricao);
    // Project, type, status and number are shown, not chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{m_projeto, m_tipo, m_situacao, m_ticket})
        w->setEnabled(false);
    habilitarEnvio(t.preparada);
    m_anexos->mostrar();
    if (t.preparada)
        m_atribuido->setFocus();
}

void TfrmRedmineInterno::lerCampos()
{
    IssueRedmine& i = m_tarefa->issue;
    i.prioridade = escolhido(m_prioridade);
    i.atribuido = escolhido(m_atribuido);
    i.titulo = m_titulo->text();
    i.descricao = m_descricao->toPlainText();
    m_tarefa->enviarImagem = m_imagemTela->isChecked();
}

void TfrmRedmineInterno::enviar()
{
    lerCampos();
    bool criada = false;
    executarMostrandoErro([&] { criada = m_tarefa->enviar(); });
    if (criada) {
        QGuiApplication::clipboard()->setText(m_tarefa->areaTransferencia);
        m_ticket->setText(QString::number(m_tarefa->criada().id));
    }
    m_anexos->mostrar();
    habilitarEnvio(m_tarefa->preparada);
}

void TfrmRedmineInterno::habilitarEnvio(bool habilitado)
{
    m_enviar->setEnabled(habilitado);
    m_imagemTela->setEnabled(habilitado);
    m_anexos->habilitar(habilitado);
}
