#include "features/redmine/widgets/FCadRedmine.h"

#include "features/redmine/ImagemTela.h"
#include "features/redmine/widgets/CapturaTela.h"
#include "features/redmine/widgets/PainelAnexos.h"
#include "platform/ui/ErroPadrao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int TamanhoTitulo = 255;

QString imagemSalva(QWidget* chamadora)
{
    QString caminho;
    if (chamadora)
        executarMostrandoErro([&] { caminho = salvarImagemTela(capturaTelaTicket(chamadora)); });
    return caminho;
}

} // namespace

TfrmCadRedmine::TfrmCadRedmine(const ConfiguracaoRedmine& configuracao, Connection* acesso, const QString& codEmpresa,
                               const QString& usuario, QWidget* chamadora, const QString& caminhoTela,
                               const VersaoSistema& versao, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCadRedmine"));
    setWindowTitle(QStringLiteral("Cadastro de Ticket"));
    const OrigemTela origem{caminhoTela, chamadora ? chamadora->objectName() : QString()};
    m_ticket = std::make_unique<CadastroTicket>(configuracao, acesso, codEmpresa, usuario, origem, versao,
                                                imagemSalva(chamadora));

    auto* solicitante = new QGroupBox(QStringLiteral(" Solicitante "));
    m_nome = new QLineEdit;
    m_email = new QLineEdit;
    m_nome->setReadOnly(true);
    m_email->setReadOnly(true);
    auto* atualizar = new QPushButton(QStringLiteral("Atualizar Cadastro"));
    auto* dados = new QFormLayout(solicitante);
    dados->addRow(QStringLiteral("Nome"), m_nome);
    dados->addRow(QStringLiteral("Email"), m_email);
    dados->addRow(atualizar);

    m_titulo = new QLineEdit;
    m_titulo->setMaxLength(TamanhoTitulo);
    m_descricao = new QPlainTextEdit;
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Título"), m_titulo);
    campos->addRow(QStringLiteral("Descrição"), m_descricao);
    m_anexos = new PainelAnexos(*m_ticket, m_descricao);

    m_imagemTela = new QCheckBox(QStringLiteral("Enviar Imagem da Tela"));
    m_imagemTela->setChecked(true);
    m_caminho = new QLineEdit(m_ticket->caminhoTela());
    m_caminho->setReadOnly(true);
    m_enviar = new QPushButton(QStringLiteral("Enviar Tarefa Redmine"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_imagemTela);
    rodape->addWidget(m_caminho, 1);
    rodape->addWidget(m_enviar);
    rodape->addWidget(fechar);

    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(solicitante);
    tudo->addLayout(campos);
    tudo->addWidget(m_anexos);
    tudo->addLayout(rodape);

    connect(atualizar, &QPushButton::clicked, this, &TfrmCadRedmine::atualizarCadastro);
    connect(m_enviar, &QPushButton::clicked, this, &TfrmCadRedmine::enviar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    mostrar();
}

void TfrmCadRedmine::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!m_aberta) {
        m_aberta = true;
        QTimer::singleShot(0, this, &TfrmCadRedmine::abrir);
    }
}

void TfrmCadRedmine::abrir()
{
    bool faltaDado = false;
    executarMostrandoErro([&] { faltaDado = m_ticket->mostrar(); });
    mostrar();
    if (faltaDado)
        atualizarCadastro();
}

void TfrmCadRedmine::mostrar()
{
    const CadastroTicket& t = *m_ticket;
    m_nome->setText(t.solicitante.nomeCompleto);
    m_email->setText(t.solicitante.email);
    m_titulo->setText(t.issue.titulo);
    m_descricao->setPlainText(t.issue.descricao);
    m_anexos->mostrar();
    m_anexos->habilitar(t.preparada);
    m_enviar->setEnabled(t.preparada);
    m_imagemTela->setEnabled(t.preparada);
}

void TfrmCadRedmine::atualizarCadastro()
{
    QDialog dados(this);
    dados.setWindowTitle(QStringLiteral("Dados Solicitante"));
    auto* nome = new QLineEdit(m_ticket->nomePopup());
    auto* sobrenome = new QLineEdit(m_ticket->sobrenomePopup());
    auto* email = new QLineEdit(m_ticket->solicitante.email);
    auto* gravar = new QPushButton(QStringLiteral("Gravar Dados Solicitante"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    auto* campos = new QFormLayout(&dados);
    campos->addRow(QStringLiteral("Nome "), nome);
    campos->addRow(QStringLiteral("Sobrenome"), sobrenome);
    campos->addRow(QStringLiteral("Email"), email);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(gravar);
    botoes->addWidget(fechar);
    campos->addRow(botoes);
    connect(fechar, &QPushButton::clicked, &dados, &QDialog::reject);
    connect(gravar, &QPushButton::clicked, &dados, [&] {
        CadastroTicket::Passo passo = CadastroTicket::Passo::Ficar;
        executarMostrandoErro([&] { passo = m_ticket->gravarSolicitante(nome->text(), sobrenome->text(), email->text()); });
        if (passo == CadastroTicket::Passo::Fechar
            || (passo == CadastroTicket::Passo::ValidarEmail && validarEmail(&dados, email->text().trimmed())))
            dados.accept();
    });
    dados.exec();
    mostrar();
}

bool TfrmCadRedmine::validarEmail(QWidget* pai, const QString& email)
{
    QDialog validar(pai);
    validar.setWindowTitle(QStringLiteral("Validar Email"));
    auto* endereco = new QLabel(email);
    auto* codigo = new QLineEdit;
    auto* confirmar = new QPushButton(QStringLiteral("Validar Email"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    auto* layout = new QVBoxLayout(&validar);
    layout->addWidget(new QLabel(QStringLiteral("Informe o Código de Validação que foi enviado para o Email:")));
    layout->addWidget(endereco, 0, Qt::AlignHCenter);
    layout->addWidget(codigo);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(confirmar);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);
    connect(codigo, &QLineEdit::returnPressed, confirmar, &QPushButton::click);
    connect(fechar, &QPushButton::clicked, &validar, &QDialog::reject);
    connect(confirmar, &QPushButton::clicked, &validar, [&] {
        bool aceito = false;
        executarMostrandoErro([&] { aceito = m_ticket->validarEmail(codigo->text()); });
        if (aceito)
            validar.accept();
        else
            codigo->setFocus();
    });
    return validar.exec() == QDialog::Accepted;
}

void TfrmCadRedmine::enviar()
{
    m_ticket->issue.titulo = m_titulo->text();
    m_ticket->issue.descricao = m_descricao->toPlainText();
    m_ticket->enviarImagem = m_imagemTela->isChecked();
    executarMostrandoErro([&] { m_ticket->enviar(); });
    m_anexos->mostrar();
    m_anexos->habilitar(m_ticket->preparada);
    m_enviar->setEnabled(m_ticket->preparada);
    m_imagemTela->setEnabled(m_ticket->preparada);
}
