#include "features/redmine/widgets/FRedmineInterno.h"

#include "features/redmine/ImagemTela.h"
#include "features/redmine/widgets/CapturaTela.h"
#include "platform/ui/ErroPadrao.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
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

    m_anexos = new QTableWidget(0, 2);
    m_anexos->setHorizontalHeaderLabels({QStringLiteral("Caminho"), QStringLiteral("Nome")});
    m_anexos->horizontalHeader()->setStretchLastSection(true);
    m_anexos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_anexos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_adicionarArquivo = new QPushButton(QStringLiteral("Adicionar Arquivo"));
    m_removerArquivo = new QPushButton(QStringLiteral("Remover Arquivo"));
    m_adicionarImagem = new QPushButton(QStringLiteral("Adicionar Imagem na Descrição"));
    auto* botoesAnexo = new QHBoxLayout;
    botoesAnexo->addWidget(m_adicionarArquivo);
    botoesAnexo->addWidget(m_removerArquivo);
    botoesAnexo->addWidget(m_adicionarImagem);
    botoesAnexo->addStretch();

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
    tudo->addLayout(botoesAnexo);
    tudo->addLayout(rodape);

    connect(alterar, &QPushButton::clicked, this, &TfrmRedmineInterno::alterarUsuario);
    connect(m_adicionarArquivo, &QPushButton::clicked, this, &TfrmRedmineInterno::adicionarArquivo);
    connect(m_removerArquivo, &QPushButton::clicked, this, &TfrmRedmineInterno::removerArquivo);
    connect(m_adicionarImagem, &QPushButton::clicked, this, &TfrmRedmineInterno::adicionarImagem);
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
    mostrarAnexos();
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

void TfrmRedmineInterno::mostrarAnexos()
{
    const QList<AnexoRedmine>& anexos = m_tarefa->anexos.anexos();
    m_anexos->setRowCount(int(anexos.size()));
    for (int i = 0; i < anexos.size(); ++i) {
        m_anexos->setItem(i, 0, new QTableWidgetItem(anexos[i].caminho));
        m_anexos->setItem(i, 1, new QTableWidgetItem(anexos[i].nome));
    }
}

void TfrmRedmineInterno::adicionarArquivo()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Adicionar Arquivo"));
    if (!arquivo.isEmpty() && m_tarefa->adicionarArquivo(arquivo))
        mostrarAnexos();
}

void TfrmRedmineInterno::removerArquivo()
{
    m_tarefa->removerArquivo(m_anexos->currentRow());
    mostrarAnexos();
}

void TfrmRedmineInterno::adicionarImagem()
{
    if (!m_tarefa->podeAdicionarImagem())
        return;
    QDialog escolha(this);
    escolha.setWindowTitle(QStringLiteral("Adicionar Imagem na Descrição"));
    auto* nomes = new QListWidget;
    nomes->addItems(m_tarefa->anexos.nomes());
    nomes->setCurrentRow(0);
    auto* selecionar = new QPushButton(QStringLiteral("Selecionar Imagem"));
    auto* layout = new QVBoxLayout(&escolha);
    layout->addWidget(nomes);
    layout->addWidget(selecionar);
    connect(selecionar, &QPushButton::clicked, &escolha, &QDialog::accept);
    if (escolha.exec() != QDialog::Accepted)
        return;
    lerCampos();
    m_tarefa->adicionarImagemNaDescricao(nomes->currentRow());
    m_descricao->setPlainText(m_tarefa->issue.descricao);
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
    mostrarAnexos();
    habilitarEnvio(m_tarefa->preparada);
}

void TfrmRedmineInterno::habilitarEnvio(bool habilitado)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_enviar, m_adicionarArquivo, m_removerArquivo,
                                                      m_adicionarImagem, m_imagemTela})
        w->setEnabled(habilitado);
}
