/*
 * Ticket form for the installation's user, a thin view over CadastroTicket. The constructor saves
 * a picture of the caller and hands its path with the origin to the logic; abrir loads the
 * requester behind the waiting panel and, when data is missing, goes straight to the Dados
 * Solicitante pop-up. That pop-up saves through gravarSolicitante, whose Passo result decides
 * whether it closes at once, asks for the e-mail code in a second pop-up, or stays open; when it
 * closes, mostrar redraws the read-only requester fields.
 */
#include "features/redmine/widgets/FCadRedmine.h"

#include "features/redmine/ImagemTela.h"
#include "features/redmine/widgets/CapturaTela.h"
#include "framework/widgets/EsperaComPainel.h"
#include "platform/ui/ErroPadrao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TamanhoTitulo = 255;

// With no caller nothing is captured; a failed capture or save is shown and leaves the path empty.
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
    : JanelaEnvioRedmine(parent)
{
    setObjectName(QStringLiteral("frmCadRedmine"));
    setWindowTitle(QStringLiteral("Cadastro de Ticket"));
    const OrigemTela origem{caminhoTela, chamadora ? chamadora->objectName() : QString()};
    // The picture is captured once, here, and only its saved path reaches CadastroTicket.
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
    montar(*m_ticket, solicitante, QStringLiteral("Enviar Imagem da Tela"));
    // The title limit is set on m_titulo after montar, which receives the logic and the requester
    // group.
    m_titulo->setMaxLength(TamanhoTitulo);

    connect(atualizar, &QPushButton::clicked, this, &TfrmCadRedmine::atualizarCadastro);
    mostrar();
}

void TfrmCadRedmine::abrir()
{
    bool faltaDado = false;
    // If the load throws, faltaDado stays false, so the pop-up does not open after a failed load;
    // mostrar still runs to show whatever state is held.
    executarMostrandoErro([&] { executarComPainel(this, [&] { faltaDado = m_ticket->mostrar(); }); });
    mostrar();
    if (faltaDado)
        atualizarCadastro();
}

void TfrmCadRedmine::mostrar()
{
    const CadastroTicket& t = *m_ticket;
    m_nome->setText(t.solicitante.nomeCompleto);
    m_email->setText(t.solicitante.email);
    mostrarEnvio();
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
        // The texts are read before the save runs behind the panel on this pop-up.
        const QString textoNome = nome->text(), textoSobrenome = sobrenome->text(), textoEmail = email->text();
        executarMostrandoErro([&] {
            executarComPainel(&dados, [&] { passo = m_ticket->gravarSolicitante(textoNome, textoSobrenome, textoEmail); });
        });
        // Fechar closes at once; ValidarEmail closes only after the code is accepted in the second
        // pop-up, which shows the trimmed address; Ficar, also left in place when the save throws,
        // keeps the pop-up open for correction.
        if (passo == CadastroTicket::Passo::Fechar
            || (passo == CadastroTicket::Passo::ValidarEmail && validarEmail(&dados, email->text().trimmed())))
            dados.accept();
    });
    dados.exec();
    // The requester fields are redrawn whether the pop-up was saved or closed.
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
    // Enter in the code field presses Validar Email.
    connect(codigo, &QLineEdit::returnPressed, confirmar, &QPushButton::click);
    connect(fechar, &QPushButton::clicked, &validar, &QDialog::reject);
    connect(confirmar, &QPushButton::clicked, &validar, [&] {
        bool aceito = false;
        const QString texto = codigo->text();
        executarMostrandoErro([&] { executarComPainel(&validar, [&] { aceito = m_ticket->validarEmail(texto); }); });
        // A rejected code or an error keeps the dialog open and puts focus back in the code field.
        if (aceito)
            validar.accept();
        else
            codigo->setFocus();
    });
    // False when closed with Fechar, which leaves Dados Solicitante open.
    return validar.exec() == QDialog::Accepted;
}
