/*
 * Two small dialogs used when saving a report. TfrmSalvarRelatorio offers three radio choices read
 * back through opcao() after it closes; since its reject() does nothing, Escape and the title
 * bar's close leave it open and only "OK" ends it. TfrmDescricaoRelatorio edits a description and
 * hands the trimmed text to the caller's `aceitar` check before accepting.
 */
#include "reports/widgets/DialogosSalvar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TfrmSalvarRelatorio::TfrmSalvarRelatorio(QWidget* parent)
    : QDialog(parent), m_salvar(new QRadioButton(QStringLiteral("Salvar Relatório"))),
      m_novo(new QRadioButton(QStringLiteral("Criar Novo Relatório"))), m_cancelar(new QRadioButton(QStringLiteral("Cancelar")))
{
    setWindowTitle(QStringLiteral("Salvar o Relatório"));
    // "Salvar Relatório" is the preselected choice, so pressing "OK" at once saves over the
    // report.
    m_salvar->setChecked(true);
    auto* grupo = new QGroupBox(QStringLiteral(" Opções para Salvar o Relatório "));
    auto* opcoes = new QVBoxLayout(grupo);
    for (QRadioButton* r : {m_salvar, m_novo, m_cancelar})
        opcoes->addWidget(r);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("btnOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // As large as its contents, and no larger: a window manager draws no resize strip under a window of fixed size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

OpcaoSalvar TfrmSalvarRelatorio::opcao() const
{
    // Exactly one radio button is checked in the group, so Cancelar is what remains when neither
    // of the others is.
    return m_salvar->isChecked() ? OpcaoSalvar::Salvar : m_novo->isChecked() ? OpcaoSalvar::CriarNovo : OpcaoSalvar::Cancelar;
}

TfrmDescricaoRelatorio::TfrmDescricaoRelatorio(const QString& atual, std::function<bool(const QString&)> aceitar, QWidget* parent)
    : QDialog(parent), m_edtDescricao(new QLineEdit(atual)), m_aceitar(std::move(aceitar))
{
    setWindowTitle(QStringLiteral("Descrição do relatório"));
    m_edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    // A description is at most 255 characters.
    m_edtDescricao->setMaxLength(255);
    auto* gravar = new QPushButton(QStringLiteral("Gravar"));
    gravar->setObjectName(QStringLiteral("btnGravar"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    connect(gravar, &QPushButton::clicked, this, &TfrmDescricaoRelatorio::gravar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(gravar);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edtDescricao);
    layout->addLayout(botoes);
    // The width is fixed at 420; the height follows the contents but is never under 100.
    setFixedSize(420, std::max(100, sizeHint().height()));
}

QString TfrmDescricaoRelatorio::descricao() const
{
    // Empty when the dialog was not accepted, so cancelling cannot be mistaken for a typed
    // description.
    return result() == QDialog::Accepted ? m_edtDescricao->text().trimmed() : QString();
}

void TfrmDescricaoRelatorio::gravar()
{
    const QString texto = m_edtDescricao->text().trimmed();
    // Empty text closes the dialog without asking `aceitar`; otherwise it stays open whenever
    // `aceitar` returns false, with the text left for correction.
    if (texto.isEmpty() || m_aceitar(texto))
        accept();
}
