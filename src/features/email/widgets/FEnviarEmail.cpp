/*
 * Builds the "Enviar Email" dialog: one tab to gather recipients from each source kind or by hand,
 * one to write the subject, HTML message and attachment, and a separate panel form to pick SMTP or
 * the desktop mail program. All recipient and message state lives in the EnvioEmail member; the
 * widgets only read from it or feed it. The grid is a live model over the recipient record set, so
 * additions and removals show without a reload. Sending copies the form into m_envio.email,
 * validates it, then either hands off to the desktop or runs SMTP in the background while log
 * lines are queued into the log box.
 */
#include "FEnviarEmail.h"

#include "features/email/widgets/BarraFormatacao.h"
#include "framework/widgets/KSDesignPanel.h"
#include "framework/widgets/KSPanelForm.h"
#include "platform/dataset/RecordSetModel.h"
#include "platform/ui/EmSegundoPlano.h"
#include "platform/ui/ErroPadrao.h"
#include "platform/ui/MessageBoxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <stdexcept>

TfrmEnviarEmailPadrao::TfrmEnviarEmailPadrao(TSistema& sistema, QWidget* parent)
    : QDialog(parent), m_envio(sistema)
{
    setObjectName(QStringLiteral("frmEnviarEmailPadrao"));
    setWindowTitle(QStringLiteral("Enviar Email"));
    auto* abas = new QTabWidget;
    // Tabs are built before the panel; the panel reads the stored password and so needs m_envio
    // ready.
    abas->addTab(montarAbaDestinatarios(), QStringLiteral("Enviar Para"));
    abas->addTab(montarAbaEmail(), QStringLiteral("Email"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(abas);
    montarPainelEnvio();
    resize(640, 480);
}

TfrmEnviarEmailPadrao::~TfrmEnviarEmailPadrao() = default;

QWidget* TfrmEnviarEmailPadrao::montarAbaDestinatarios()
{
    auto* aba = new QWidget;
    auto* botoes = new QHBoxLayout;
    // One button per recipient source, named "btn" plus its kind; all of them go through
    // adicionarDe.
    for (const FonteDestinatarios& fonte : fontesDestinatarios()) {
        auto* botao = new QPushButton(fonte.tipo);
        botao->setObjectName(QStringLiteral("btn") + fonte.tipo);
        connect(botao, &QPushButton::clicked, this, [this, &fonte] { adicionarDe(fonte); });
        botoes->addWidget(botao);
    }
    auto* manual = new QPushButton(QStringLiteral("Manual"));
    connect(manual, &QPushButton::clicked, this, &TfrmEnviarEmailPadrao::btnManualClick);
    botoes->addWidget(manual);
    botoes->addStretch();

    m_chkTodos = new QCheckBox(QStringLiteral("Selecionar Todos com Endereço de Email"));
    // The model wraps the recipients' record set itself, so the grid follows every add and remove
    // made through m_envio.destinatarios.
    m_modelo = new RecordSetModel(&m_envio.destinatarios.registros(), this);
    m_modelo->setColumns({QStringLiteral("ENDERECO"), QStringLiteral("TIPO")},
                         {QStringLiteral("Endereço"), QStringLiteral("Tipo")});
    m_grade = new QTableView;
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setColumnWidth(0, 479);
    m_grade->setColumnWidth(1, 114);
    auto* remover = new QPushButton(QStringLiteral("Remover Endereço"));
    connect(remover, &QPushButton::clicked, this, &TfrmEnviarEmailPadrao::btnRemoverClick);

    auto* layout = new QVBoxLayout(aba);
    layout->addLayout(botoes);
    layout->addWidget(m_chkTodos);
    layout->addWidget(m_grade);
    layout->addWidget(remover, 0, Qt::AlignRight);
    return aba;
}

QWidget* TfrmEnviarEmailPadrao::montarAbaEmail()
{
    auto* aba = new QWidget;
    m_edtAssunto = new QLineEdit;
    m_editor = new QTextEdit;
    m_editor->setAcceptRichText(true);
    m_edtAnexo = new QLineEdit;
    auto* escolher = new QPushButton(QStringLiteral("..."));
    connect(escolher, &QPushButton::clicked, this, [this] {
        const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Anexo"));
        if (!arquivo.isEmpty())
            m_edtAnexo->setText(arquivo);
    });
    auto* anexo = new QGroupBox(QStringLiteral("Anexo"));
    auto* linhaAnexo = new QHBoxLayout(anexo);
    linhaAnexo->addWidget(m_edtAnexo);
    linhaAnexo->addWidget(escolher);
    auto* enviar = new QPushButton(QStringLiteral("Enviar Email"));
    connect(enviar, &QPushButton::clicked, this, &TfrmEnviarEmailPadrao::btnEnviarEmailClick);

    auto* layout = new QVBoxLayout(aba);
    layout->addWidget(new QLabel(QStringLiteral("Assunto")));
    layout->addWidget(m_edtAssunto);
    layout->addWidget(new QLabel(QStringLiteral("Mensagem:")));
    layout->addWidget(new BarraFormatacao(m_editor));
    layout->addWidget(m_editor, 1);
    layout->addWidget(anexo);
    layout->addWidget(enviar, 0, Qt::AlignRight);
    return aba;
}

void TfrmEnviarEmailPadrao::montarPainelEnvio()
{
    // The sending panel is a separate form shown by btnEnviarEmailClick, not a tab of this dialog.
    m_pfEnvio = new TKSPanelForm(this);
    m_pfEnvio->setObjectName(QStringLiteral("pfEnvio"));
    m_pfEnvio->FormWidth = 420;
    m_pfEnvio->FormHeight = 320;
    m_pfEnvio->FormConfig.Caption = QStringLiteral("Envio de Email");
    m_pfEnvio->FormConfig.Position = TPosition::poScreenCenter;

    auto* painel = new TKSDesignPanel(this);
    auto* forma = new QGroupBox(QStringLiteral(" Forma de envio "));
    m_rbSmtp = new QRadioButton(QStringLiteral("Enviar direto via SMTP"));
    m_rbAreaDeTrabalho = new QRadioButton(QStringLiteral("Enviar pelo programa de e-mail da área de trabalho"));
    // SMTP is the default choice; atualizarSenha below is run once so the password field matches
    // it from the start.
    m_rbSmtp->setChecked(true);
    auto* grupo = new QVBoxLayout(forma);
    grupo->addWidget(m_rbSmtp);
    grupo->addWidget(m_rbAreaDeTrabalho);
    m_edtSenha = new QLineEdit;
    m_edtSenha->setEchoMode(QLineEdit::Password);
    m_mmLog = new QPlainTextEdit;
    m_mmLog->setReadOnly(true);
    m_btnEnviarEmails = new QPushButton(QStringLiteral("Enviar Emails"));
    connect(m_btnEnviarEmails, &QPushButton::clicked, this, &TfrmEnviarEmailPadrao::btnEnviarEmailsClick);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    connect(fechar, &QPushButton::clicked, this, [this] { m_pfEnvio->Form()->close(); });

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btnEnviarEmails);
    botoes->addWidget(fechar);
    auto* layout = new QVBoxLayout(painel);
    layout->addWidget(forma);
    layout->addWidget(new QLabel(QStringLiteral("Senha do SMTP")));
    layout->addWidget(m_edtSenha);
    layout->addWidget(new QLabel(QStringLiteral("Log")));
    layout->addWidget(m_mmLog, 1);
    layout->addLayout(botoes);
    m_pfEnvio->SetPanel(painel);
    // Prefills the saved password; an error reading it is shown and leaves the field empty.
    executarMostrandoErro([this] { m_edtSenha->setText(m_envio.senhaGuardada()); });
    // Only rbSmtp is connected: the two radio buttons share a group box, so choosing the other one
    // also toggles this one.
    connect(m_rbSmtp, &QRadioButton::toggled, this, &TfrmEnviarEmailPadrao::atualizarSenha);
    atualizarSenha();
}

void TfrmEnviarEmailPadrao::atualizarSenha()
{
    // Without a login (AUTENTICAR=0), or through the desktop's mail program, no password is asked for.
    bool pede = true;
    // If pedeSenha throws, `pede` stays true and the field stays enabled.
    executarMostrandoErro([&] { pede = m_envio.pedeSenha(m_rbSmtp->isChecked()); });
    m_edtSenha->setEnabled(pede);
    m_edtSenha->setPlaceholderText(pede ? QString() : QStringLiteral("não é necessária"));
}

void TfrmEnviarEmailPadrao::definirAssunto(const QString& assunto) { m_edtAssunto->setText(assunto); }
void TfrmEnviarEmailPadrao::definirMensagem(const QString& html) { m_editor->setHtml(html); }
void TfrmEnviarEmailPadrao::definirAnexo(const QString& caminho) { m_edtAnexo->setText(caminho); }

void TfrmEnviarEmailPadrao::adicionarDe(const FonteDestinatarios& fonte)
{
    executarMostrandoErro([&] {
        if (m_chkTodos->isChecked()) {
            const QStringList recusas = m_envio.adicionarTodos(fonte);
            m_chkTodos->setChecked(false);
            avisarRecusas(recusas);
        } else {
            escolherUm(fonte);
        }
    });
}

void TfrmEnviarEmailPadrao::escolherUm(const FonteDestinatarios& fonte)
{
    const QList<QPair<QString, QString>> opcoes = m_envio.opcoesPesquisa(fonte);
    QStringList itens;
    for (const auto& opcao : opcoes)
        itens << opcao.first;
    bool ok = false;
    // A non-editable list starting on the first item; the chosen label is looked up again to find
    // its address.
    const QString escolhido = QInputDialog::getItem(this, fonte.tituloPesquisa, fonte.tipo, itens, 0, false, &ok);
    // The contains check covers a cancelled dialog and an empty list; with duplicate labels
    // indexOf takes the first one.
    if (ok && itens.contains(escolhido))
        adicionarUm(opcoes[itens.indexOf(escolhido)].second, fonte.tipo);
}

void TfrmEnviarEmailPadrao::adicionarUm(const QString& endereco, const QString& tipo)
{
    try {
        // The recipients' list refuses an unusable address by throwing std::invalid_argument; its
        // message is shown as the warning.
        m_envio.destinatarios.adicionar(endereco, tipo);
    } catch (const std::invalid_argument& e) {
        avisarRecusas({QString::fromStdString(e.what())});
    }
}

void TfrmEnviarEmailPadrao::avisarRecusas(const QStringList& recusas)
{
    // A whole table of bad addresses must not make a box taller than the screen.
    const qsizetype mostradas = 10;
    if (recusas.isEmpty())
        return;
    // E.g. 25 refusals show the first 10 lines followed by "(e mais 15 endereços recusados)".
    QString texto = recusas.mid(0, mostradas).join(QLatin1Char('\n'));
    if (recusas.size() > mostradas)
        texto += QStringLiteral("\n(e mais %1 endereços recusados)").arg(recusas.size() - mostradas);
    MessageBoxes::current().alerta(texto);
}

void TfrmEnviarEmailPadrao::adicionarManual(const QString& endereco)
{
    adicionarUm(endereco, QStringLiteral("Manual"));
}

void TfrmEnviarEmailPadrao::btnManualClick()
{
    bool ok = false;
    const QString endereco = QInputDialog::getText(this, QStringLiteral("Email"), QStringLiteral("Digite o Email"),
                                                   QLineEdit::Normal, {}, &ok);
    // A cancelled dialog adds nothing; an empty confirmed text still goes to adicionarUm, which
    // may refuse it.
    if (ok)
        adicionarManual(endereco);
}

void TfrmEnviarEmailPadrao::btnRemoverClick()
{
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid())
        return;
    // The record set counts records from 1 and the grid's rows from 0, hence row + 1; the current
    // record is then removed.
    m_envio.destinatarios.registros().setRecNo(atual.row() + 1);
    m_envio.destinatarios.removerAtual();
}

void TfrmEnviarEmailPadrao::btnEnviarEmailClick()
{
    m_pfEnvio->Show();
}

void TfrmEnviarEmailPadrao::btnEnviarEmailsClick()
{
    // The form's current subject, HTML and attachment path replace the message before validation,
    // so what is checked is what is sent.
    m_envio.email = {m_edtAssunto->text(), m_editor->toHtml(), m_edtAnexo->text()};
    const QString senha = m_edtSenha->text();
    // When validar refuses, the button is left untouched.
    if (!m_envio.validar(m_rbSmtp->isChecked(), senha))
        return;
    // The button stays disabled with "Aguarde..." until the whole sending, successful or not, has
    // finished.
    m_btnEnviarEmails->setEnabled(false);
    m_btnEnviarEmails->setText(QStringLiteral("Aguarde..."));
    executarMostrandoErro([&] {
        if (m_rbAreaDeTrabalho->isChecked()) {
            m_envio.enviarAreaDeTrabalho();
            return;
        }
        // Settings and addresses are read on the GUI thread before the background part starts.
        const ConfiguracaoEnvio configuracao = m_envio.configuracaoSmtp(senha);
        const QStringList destinatarios = m_envio.destinatarios.enderecos();
        // The sending runs beside the event loop, so the window keeps painting and each log line shows at once.
        executarEmSegundoPlano([&] {
            enviarEmailsSmtp(configuracao, destinatarios, m_envio.email, [this](const QString& linha) {
                // Each line is queued to the log widget's own thread instead of touching the
                // widget from the background.
                QMetaObject::invokeMethod(m_mmLog, [this, linha] { m_mmLog->appendPlainText(linha); },
                                          Qt::QueuedConnection);
            });
        });
    });
    // Reached after executarMostrandoErro returns, so the button is restored even when the sending
    // failed.
    m_btnEnviarEmails->setText(QStringLiteral("Enviar Emails"));
    m_btnEnviarEmails->setEnabled(true);
}
