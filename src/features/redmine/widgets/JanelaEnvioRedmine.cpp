/*
 * Builds the dialog shared by the Redmine creation screens. `montar` stacks the subclass's own
 * controls above the title, description, attachment panel and footer, and wires the two buttons.
 * On the first show a zero-delay timer runs the subclass's `abrir` once the window is on screen.
 * Data moves between the widgets and the EnvioRedmine object both ways: `mostrarEnvio` copies the
 * item's texts in, `lerCampos` copies the typed texts and picture choice out, and `enviar` reads
 * the fields, sends, then refreshes the attachments and the enabling.
 */
#include "features/redmine/widgets/JanelaEnvioRedmine.h"

#include "features/redmine/EnvioRedmine.h"
#include "features/redmine/widgets/PainelAnexos.h"
#include "framework/widgets/EsperaComPainel.h"
#include "platform/ui/ErroPadrao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

JanelaEnvioRedmine::JanelaEnvioRedmine(QWidget* parent) : QDialog(parent) {}

void JanelaEnvioRedmine::montar(EnvioRedmine& envio, QWidget* acima, const QString& legendaImagem)
{
    // Every later method dereferences `m_envio`, so `montar` must run before any of them.
    m_envio = &envio;
    m_titulo = new QLineEdit;
    m_titulo->setObjectName(QStringLiteral("edtTitulo"));
    m_descricao = new QPlainTextEdit;
    m_descricao->setObjectName(QStringLiteral("mmDescricao"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Título"), m_titulo);
    campos->addRow(QStringLiteral("Descrição"), m_descricao);
    // The panel gets the description box so its image button can write into the text being typed.
    m_anexos = new PainelAnexos(envio, m_descricao);

    m_imagemTela = new QCheckBox(legendaImagem);
    m_imagemTela->setChecked(true);
    // Filled once here; the screen path is not refreshed after `montar`.
    auto* caminho = new QLineEdit(envio.caminhoTela());
    caminho->setReadOnly(true);
    m_enviar = new QPushButton(QStringLiteral("Enviar Tarefa Redmine"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_imagemTela);
    rodape->addWidget(caminho, 1);
    rodape->addWidget(m_enviar);
    rodape->addWidget(fechar);

    // Giving `this` makes the box the dialog's layout, which parents every widget added to it,
    // `acima` included.
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(acima);
    tudo->addLayout(campos);
    tudo->addWidget(m_anexos);
    tudo->addLayout(rodape);
    connect(m_enviar, &QPushButton::clicked, this, &JanelaEnvioRedmine::enviar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void JanelaEnvioRedmine::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The flag limits `abrir` to the first show; hiding and showing the window again reruns
    // nothing.
    if (!m_aberta) {
        m_aberta = true;
        // A zero delay queues `abrir` until control returns to the event loop, after this show
        // event has been handled.
        QTimer::singleShot(0, this, &JanelaEnvioRedmine::abrir);
    }
}

void JanelaEnvioRedmine::mostrarEnvio()
{
    m_titulo->setText(m_envio->issue.titulo);
    m_descricao->setPlainText(m_envio->issue.descricao);
    mostrarEstado();
}

void JanelaEnvioRedmine::mostrarEstado()
{
    m_anexos->mostrar();
    // While the item is not prepared, the attachment buttons, the send button and the picture box
    // are all disabled together.
    m_anexos->habilitar(m_envio->preparada);
    m_enviar->setEnabled(m_envio->preparada);
    m_imagemTela->setEnabled(m_envio->preparada);
}

void JanelaEnvioRedmine::lerCampos()
{
    m_envio->issue.titulo = m_titulo->text();
    m_envio->issue.descricao = m_descricao->toPlainText();
    m_envio->enviarImagem = m_imagemTela->isChecked();
}

void JanelaEnvioRedmine::enviar()
{
    // The fields are copied first so the send uses what is typed now, not what `mostrarEnvio` last
    // put there.
    lerCampos();
    bool criada = false;
    // Uploads and the task itself: the window stays painted, dimmed, while they run.
    executarMostrandoErro([&] { executarComPainel(this, [&] { criada = m_envio->enviar(); }); });
    // If the send throws, the assignment never runs and `criada` stays false, so `aposCriar` is
    // skipped.
    if (criada)
        aposCriar();
    // The typed texts stay on the screen; only the attachments and the enabling change.
    mostrarEstado();
}
