// Saving the designer's template back into REPORTS.
#include "reports/TdmFastReport.h"

#include "platform/db/Query.h"
#include "reports/FormatoModelo.h"
#include "reports/InteracaoRelatorios.h"
#include "startup/Sistema.h"

#include <QDateTime>

int TdmFastReport::SalvarRelatorio()
{
    // Without a system object or an interaction object nothing is asked and nothing is saved.
    if (!m_sistema || !m_interacao)
        return 0;
    const OpcaoSalvar opcao = m_interacao->opcaoSalvar();
    if (opcao == OpcaoSalvar::Cancelar)
        return 0;
    const LinhaRelatorio* atual = linhaRelatorio(CodRelatorio);
    // A standard report is never overwritten: saving over it makes a new one.
    const bool sobrescrever = opcao == OpcaoSalvar::Salvar && atual && atual->padrao == 0;
    int codigo = CodRelatorio;
    if (!sobrescrever) {
        // The current description is proposed. The check rejects any description already in the
        // loaded list and keeps the dialog open.
        const QString descricao = m_interacao->pedirDescricao(atual ? atual->descricao : QString(), [this](const QString& d) {
            for (const LinhaRelatorio& linha : std::as_const(Relatorios))
                if (linha.descricao == d) {
                    TSistema::MensagemAlerta(QStringLiteral("A descrição informada já existe. Informe uma descrição diferente."));
                    return false;
                }
            return true;
        });
        // An empty description is taken as a cancel.
        if (descricao.isEmpty())
            return 0;
        codigo = novoRelatorio(descricao);
    }

    // The listed row's order is updated too, so the next print from the list uses the saved order.
    if (sobrescrever) {
        Query sqlRepUpd(m_sistema->Conexao);
        sqlRepUpd.setSql(QStringLiteral("update REPORTS set ARQUIVO_RP=:ARQUIVO, ORDEM_RP=:ORDEM where CODIGO_RP=:COD"));
        sqlRepUpd.setParam(QStringLiteral("ARQUIVO"), gravarModelo(m_relatorio));
        sqlRepUpd.setParam(QStringLiteral("ORDEM"), FOrdenacaoAtual);
        sqlRepUpd.setParam(QStringLiteral("COD"), codigo);
        sqlRepUpd.execSql();
        for (LinhaRelatorio& linha : Relatorios)
            if (linha.codigo == codigo)
                linha.ordem = FOrdenacaoAtual;
    }

    // Sort rows are always copied to a new report, but written over an existing one only in "TD"
    // mode.
    if (!sobrescrever || FModoOrdenacao == u"TD")
        gravarOrdenacoes(codigo, !sobrescrever);
    CodRelatorio = codigo;
    return codigo;
}

int TdmFastReport::novoRelatorio(const QString& descricao)
{
    Query sqlNovoCod(m_sistema->Conexao);
    // The generator's next value is taken in its own statement before the insert.
    sqlNovoCod.setSql(QStringLiteral("select gen_id(COD_REPORTS, 1) as COD from RDB$DATABASE"));
    sqlNovoCod.open();
    const int codigo = sqlNovoCod.value(QStringLiteral("COD")).toInt();

    Query insercao(m_sistema->Conexao);
    insercao.setSql(QStringLiteral(
        "insert into REPORTS (CODIGO_RP, DESCRICAO_RP, ARQUIVO_RP, FORMULARIO_RP, PADRAO_RP, DTALTER_RP, ORDEM_RP, "
        "SISTEMA_RP, USUARIO_RP) values (:COD, :DESCRICAO, :ARQUIVO, :FORMULARIO, 0, :DTALTER, :ORDEM, 5, :USUARIO)"));
    insercao.setParam(QStringLiteral("COD"), codigo);
    insercao.setParam(QStringLiteral("DESCRICAO"), descricao);
    insercao.setParam(QStringLiteral("ARQUIVO"), gravarModelo(m_relatorio));
    insercao.setParam(QStringLiteral("ORDEM"), FOrdenacaoAtual);
    insercao.setParam(QStringLiteral("FORMULARIO"), Formulario);
    // The template goes in with the row, so a failure leaves no report without one. The one time the module writes the workstation's clock.
    insercao.setParam(QStringLiteral("DTALTER"), QDateTime::currentDateTime());
    insercao.setParam(QStringLiteral("USUARIO"), m_sistema->Usuario);
    insercao.execSql();
    // The new row joins the cached list, so later description checks and saves find it.
    Relatorios.push_back({codigo, descricao, 0, FOrdenacaoAtual, m_sistema->Usuario});
    return codigo;
}

// The in-memory sort rows stored for a report: copied to a new one, or written over its own.
void TdmFastReport::gravarOrdenacoes(int codigo, bool novo)
{
    Query sqlNovoRepOrd(m_sistema->Conexao);
    // A new report gets plain inserts. An existing one gets one row per dataset, matched on report
    // and dataset name.
    sqlNovoRepOrd.setSql(novo ? QStringLiteral("INSERT INTO REPORTS_ORDENACAO (ID_RO, COD_REPORTS_RO, FRX_USER_NAME_RO, ORDENACAO_RO) "
                                               "VALUES (0, :COD, :NOME, :ORDENACAO)")
                              : QStringLiteral("update or insert into REPORTS_ORDENACAO (ID_RO, COD_REPORTS_RO, FRX_USER_NAME_RO, "
                                               "ORDENACAO_RO) values (0, :COD, :NOME, :ORDENACAO) "
                                               "matching (COD_REPORTS_RO, FRX_USER_NAME_RO)"));
    // The same statement runs once per in-memory sort row, with its parameters set again each
    // time.
    for (const LinhaOrdenacao& linha : std::as_const(m_ordenacoes)) {
        sqlNovoRepOrd.setParam(QStringLiteral("COD"), codigo);
        sqlNovoRepOrd.setParam(QStringLiteral("NOME"), linha.frxUserName);
        sqlNovoRepOrd.setParam(QStringLiteral("ORDENACAO"), linha.ordenacao);
        sqlNovoRepOrd.execSql();
    }
    // The datasets' orders before the run are still to be given back.
    const QMap<QString, LinhaOrdenacao> anteriores = m_ordenacoes;
    // Reloading from the database gives the rows as stored.
    m_ordenacoes = carregarOrdenacoes(*m_sistema->Conexao, codigo);
    // A dataset with no earlier in-memory row gets a default-constructed original order.
    for (auto it = m_ordenacoes.begin(); it != m_ordenacoes.end(); ++it)
        it->ordemOrig = anteriores.value(it.key()).ordemOrig;
}
