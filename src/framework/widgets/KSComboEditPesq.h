#pragma once
#include "framework/CodigosPesquisa.h"
#include "framework/KSTabelaPesquisa.h"

#include <QLineEdit>

class Connection;
class TKSConfigPesq;
class TfrmPesquisaGeral;

// A code field with a search button: the button opens the search screen registered for `Tabelas` and brings the
// chosen code (or codes, for a list) back; optionally the code's description shows in `Descricao_Edit` and an
// unknown code is refused on leaving the field. Missing settings and unknown codes are told in error boxes.
class TKSComboEditPesq : public QLineEdit
{
    Q_OBJECT
public:
    explicit TKSComboEditPesq(QWidget* parent = nullptr);

    TKSTabelaPesquisa Tabelas = tpCliente;
    TKSListaTabelas TabelasGerais() const { return m_tabelasGerais; }
    void setTabelasGerais(TKSListaTabelas tabela);   // sets CodigoTabela to the table's code
    QString CodigoTabela() const { return m_codigoTabela; }
    void setCodigoTabela(const QString& codigo);     // sets TabelasGerais when a table has that code
    QString CodigoProdutos;
    bool PermitirApenasUmCodigo = false;
    Connection* SqlConnection = nullptr;
    Connection*& Descricao_SqlConnection = SqlConnection;
    TKSConfigPesq* ConfigPesquisa = nullptr;
    bool PermitirApenasNumeros = false;
    bool Descricao_Ativar = false;
    QString Descricao_Tabela, Descricao_CampoPesquisa, Descricao_CampoRetorno;
    QLineEdit* Descricao_Edit = nullptr;
    bool Descricao_ValidarCodigo = false;

    // The codes for SQL conditions such as "FORNEC_AC in (" + CodigosSQL() + ")".
    QString CodigosSQL() const { return codigosParaSql(text()); }
    // The search button.
    void AbrirPesquisa();
    // Refreshes the description (every change of the text, when Descricao_Ativar).
    void AtualizarDescricao();
    // Leaving the field: false (after the error box) when the code is unknown.
    bool ValidarCodigo();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The description settings' first missing piece about the description edit; empty when there is one.
    virtual QString faltaEditDescricao() const;
    virtual void mostrarDescricao(const QString& descricao);
    // Whether the general table is offered by this kind of edit.
    virtual bool ofereceTabelaGeral(TKSListaTabelas tabela) const { return tabela != ltFuncionarios; }

private:
    ConsultaCodigo consultaCodigo() const;
    void prepararPesquisa(TfrmPesquisaGeral& tela) const;
    void tomarSelecao(TfrmPesquisaGeral& tela, const QString& campoChave);

    TKSListaTabelas m_tabelasGerais = ltNenhumaTabela;
    QString m_codigoTabela;
};
