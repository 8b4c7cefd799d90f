/*
 * A line edit for a code looked up elsewhere: a trailing search action opens a registered search
 * screen, typing can be limited to digits, and the code can be shown with its description or
 * checked against the database when focus leaves. consultaCodigo gathers the public fields into
 * one query description shared by the description lookup and validation. With several codes
 * allowed, choices from the search screen are appended to the text; with one code, a choice
 * replaces it and closes the screen.
 */
#include "framework/widgets/KSComboEditPesq.h"

#include "framework/KSConfigPesq.h"
#include "framework/widgets/FPesquisaGeral.h"
#include "platform/ui/ErroPadrao.h"
#include "platform/ui/MessageBoxes.h"
#include "routines/Texto.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>

namespace {

void mostrarErro(const QString& mensagem)
{
    MessageBoxes::current().erro(mensagem);
}

void preencher(TfrmPesquisaGeral& tela, const char* campo, const QString& valor)
{
    // Fields the search screen lacks are skipped silently, so screens without a given filter field
    // still open.
    if (auto* edit = tela.findChild<QLineEdit*>(QLatin1String(campo)))
        edit->setText(valor);
}

} // namespace

TKSComboEditPesq::TKSComboEditPesq(QWidget* parent) : QLineEdit(parent)
{
    QAction* pesquisa = addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    pesquisa->setObjectName(QStringLiteral("PESQUISA"));
    pesquisa->setToolTip(QStringLiteral("Pesquisar"));
    connect(pesquisa, &QAction::triggered, this, &TKSComboEditPesq::AbrirPesquisa);
    // The description follows every text change, typed or set by code, while Descricao_Ativar is
    // on.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (Descricao_Ativar)
            AtualizarDescricao();
    });
}

void TKSComboEditPesq::setTabelasGerais(TKSListaTabelas tabela)
{
    m_tabelasGerais = tabela;
    m_codigoTabela = codigoTabelaGeral(tabela);
}

// A code with no general table, or with one that is not offered, leaves m_tabelasGerais unchanged
// while the code is still stored.
void TKSComboEditPesq::setCodigoTabela(const QString& codigo)
{
    m_codigoTabela = codigo;
    const std::optional<TKSListaTabelas> tabela = tabelaGeralDoCodigo(codigo);
    if (tabela && ofereceTabelaGeral(*tabela))
        m_tabelasGerais = *tabela;
}

void TKSComboEditPesq::keyPressEvent(QKeyEvent* event)
{
    // Only printable keys are filtered, so editing and navigation keys always reach the line edit;
    // a key is dropped when filtraTeclaNumerica nulls it, and its second argument says whether
    // several codes are allowed.
    if (PermitirApenasNumeros && !event->text().isEmpty() && event->text().front().isPrint()) {
        QChar tecla = event->text().front();
        filtraTeclaNumerica(tecla, !PermitirApenasUmCodigo);
        if (tecla.isNull())
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void TKSComboEditPesq::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Validation runs after the base handling; a rejected code shows an error and takes the focus
    // back.
    ValidarCodigo();
}

ConsultaCodigo TKSComboEditPesq::consultaCodigo() const
{
    return {SqlConnection, Descricao_Tabela, Descricao_CampoPesquisa, Descricao_CampoRetorno, Tabelas,
            m_codigoTabela, CodigoProdutos};
}

void TKSComboEditPesq::prepararPesquisa(TfrmPesquisaGeral& tela) const
{
    // Fills the search screen's filter fields, found by name, according to the kind of table
    // searched.
    if (Tabelas == tpTabelas)
        preencher(tela, "edtCodTabela", m_codigoTabela);
    else if (Tabelas == tpPadronizacao)
        preencher(tela, "edtCodigoProdutos", CodigoProdutos);
    else if (Tabelas == tpTabelaPreco)
        preencher(tela, "edtPesquisarTodas", QStringLiteral("S"));
    const QString numero = numeroConsultaPesquisa(Tabelas);
    if (!numero.isEmpty())
        preencher(tela, "edtCodPesquisa", numero);
    if (const std::optional<QString> tipo = tipoConsultaPesquisa(Tabelas))
        preencher(tela, "edTipoConsulta", *tipo);
}

void TKSComboEditPesq::AbrirPesquisa()
{
    const TFormPesquisa* registro = ConfigPesquisa ? ConfigPesquisa->Localizar(Tabelas) : nullptr;
    if (!registro) {
        mostrarErro(QStringLiteral("Nenhuma tela de pesquisa registrada para este campo."));
        return;
    }
    const std::unique_ptr<TfrmPesquisaGeral> tela = criarTelaPesquisa(*registro, SqlConnection, window());
    // A screen that could not be created, or that lacks its grid, is reported by its class name.
    QTableView* grade = tela ? tela->findChild<QTableView*>(registro->NomeGrade) : nullptr;
    if (!grade) {
        mostrarErro(QStringLiteral("A tela de pesquisa %1 não está disponível nesta estação.").arg(registro->ClasseTela));
        return;
    }
    prepararPesquisa(*tela);
    const QString campoChave = registro->CampoChave;
    // The double-click handler is swapped for this search and restored afterwards; it refers to
    // the local screen, so the previous one must be back before that screen goes out of scope.
    const std::function<void()> anterior = tela->dbgProcuraDblClick;
    tela->dbgProcuraDblClick = [this, &tela, campoChave] { tomarSelecao(*tela, campoChave); };
    // An accepted dialog takes its current row too, so both OK and a double click fill the edit.
    if (tela->exec() == QDialog::Accepted)
        tomarSelecao(*tela, campoChave);
    tela->dbgProcuraDblClick = anterior;
}

void TKSComboEditPesq::tomarSelecao(TfrmPesquisaGeral& tela, const QString& campoChave)
{
    const QString codigo = tela.CodigoAtual(campoChave);
    if (codigo.isEmpty())
        return;
    // With a single code the choice replaces the text and closes the screen; otherwise it is
    // appended through acrescentarCodigo and the screen stays open for more choices.
    if (PermitirApenasUmCodigo) {
        setText(codigo);
        tela.accept();
        return;
    }
    setText(acrescentarCodigo(text(), codigo));
}

QString TKSComboEditPesq::faltaEditDescricao() const
{
    return Descricao_Edit ? QString() : QStringLiteral("A propriedade Descricao_Edit deve ser preenchida!");
}

void TKSComboEditPesq::mostrarDescricao(const QString& descricao)
{
    Descricao_Edit->setText(descricao);
}

void TKSComboEditPesq::AtualizarDescricao()
{
    const ConsultaCodigo consulta = consultaCodigo();
    const QString falta = faltaParaDescricao(consulta, faltaEditDescricao());
    if (!falta.isEmpty()) {
        mostrarErro(falta);
        return;
    }
    // From here on the edit holds a single code, even when the text is empty.
    PermitirApenasUmCodigo = true;
    // An empty code clears the description without a query.
    if (text().isEmpty()) {
        mostrarDescricao(QString());
        return;
    }
    executarMostrandoErro([&] { mostrarDescricao(descricaoDoCodigo(consulta, text())); });
}

bool TKSComboEditPesq::ValidarCodigo()
{
    // With validation off, or a blank code, the check passes without a query.
    if (!Descricao_ValidarCodigo || text().trimmed().isEmpty())
        return true;
    const ConsultaCodigo consulta = consultaCodigo();
    const QString falta = faltaParaValidacao(consulta);
    // Missing setup is reported and counts as a failed check.
    if (!falta.isEmpty()) {
        mostrarErro(falta);
        return false;
    }
    bool existe = false;
    // A false return from executarMostrandoErro counts as a failed check, without the invalid-code
    // message.
    if (!executarMostrandoErro([&] { existe = codigoExiste(consulta, text()); }))
        return false;
    if (existe)
        return true;
    mostrarErro(QStringLiteral("Código Inválido! Verifique se o código digitado está correto e tente novamente."));
    // Focus goes back to the edit so the code can be corrected at once.
    setFocus();
    return false;
}
