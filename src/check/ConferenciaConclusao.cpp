// Completion of a checked order: the check stamp, the shipment, the success banner and the print dispatch.
#include "check/TelaConferencia.h"

#include "check/ConferenciaSql.h"
#include "check/DiarioConferencia.h"
#include "platform/dataset/FieldText.h"
#include "reports/ImpressaoDocumento.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Query.h"
#include "platform/labelport/LabelPort.h"
#include "startup/Sistema.h"

namespace {

// Runs one statement; gives the number of rows it changed.
int executar(Connection* conexao, const QStringList& sql, const QList<QPair<QString, QVariant>>& parametros)
{
    Query query(conexao);
    query.setSql(sql);
    for (const auto& [nome, valor] : parametros)
        query.setParam(nome, valor);
    return query.execSql();
}

} // namespace

void TelaConferencia::concluirPedido()
{
    const QString pedidoVenda = valorPed("NUM_PEDVENDA_PE");
    if (!m_conferenciaGravada && !GravarConferencia(pedidoVenda)) {
        recusarConferidoPorOutraEstacao(pedidoVenda);
        return;
    }
    m_conferenciaGravada = true;
    if (FBiparEmbarque)
        GravarEmbarque(m_sqlPed->value(QStringLiteral("FILIAL_NP")), valorPed("NUMNOTA_NP"), valorPed("SERIENOTA_NP"));
    const QString mensagem = QStringLiteral("Pedido conferido com sucesso");
    registrarNoDiario(DiarioConferencia::Conclusao, QStringLiteral("OK"), mensagem);
    MostrarSucesso(mensagem);
    AlternarLeitura(true);
    ImprimirDocumentos();
}

// Another station completed the order after this one loaded it: its stamp, shipment and label stand. This station
// is told what a lookup of the order would tell now, and goes back to waiting for an order as after that refusal.
void TelaConferencia::recusarConferidoPorOutraEstacao(const QString& pedidoVenda)
{
    const QVariant conferidoEm = lerDtConf(pedidoVenda);
    const QString mensagem = conferidoEm.isNull() ? QStringLiteral("Pedido não encontrado para conferência")
                                                  : mensagemJaConferido(pedidoVenda, conferidoEm);
    // The journal closes the order: there is nothing left to resume.
    registrarNoDiario(DiarioConferencia::Conclusao, QStringLiteral("JA_CONFERIDO"), mensagem);
    LimparConferencia();
    LimparPedido();
    MostrarErro(mensagem);
    campos.edtRastNfe.clear();
    emit camposAlterados();
    AlternarLeitura(true);
}

QVariant TelaConferencia::lerDtConf(const QString& pedidoVenda)
{
    Query sqlDtConf(m_sistema.Conexao);
    sqlDtConf.setSql(ConferenciaSql::sqlDtConf);
    sqlDtConf.setParam(QStringLiteral("PED"), pedidoVenda);
    sqlDtConf.open();
    return sqlDtConf.isEmpty() ? QVariant() : sqlDtConf.value(0);
}

bool TelaConferencia::GravarConferencia(const QString& pedidoVenda)
{
    return executar(m_sistema.Conexao, ConferenciaSql::sqlGravaConf,
                    {{QStringLiteral("PED"), pedidoVenda}, {QStringLiteral("DATA"), m_sistema.DataServidor()}})
           > 0;
}

void TelaConferencia::GravarEmbarque(const QVariant& filial, const QString& documento, const QString& serie)
{
    executar(m_sistema.Conexao, ConferenciaSql::sqlAtuCod,
             {{QStringLiteral("FIL"), filial.toInt()},
              {QStringLiteral("DOCTO"), documento},
              {QStringLiteral("SERIE"), serie},
              {QStringLiteral("USUARIO"), m_sistema.Usuario}});
}

void TelaConferencia::GravarDtImpEtiqueta(const QVariant& filial, const QString& documento, const QString& serie)
{
    executar(m_sistema.Conexao, ConferenciaSql::sqlGravarDtImpEtiqueta,
             {{QStringLiteral("FIL"), filial.toInt()}, {QStringLiteral("DOC"), documento}, {QStringLiteral("SER"), serie}});
}

void TelaConferencia::GravarDtEmisDanfe(const QVariant& filial, const QString& documento, const QString& serie)
{
    executar(m_sistema.Conexao, ConferenciaSql::sqlGravarDtEmisDanfe,
             {{QStringLiteral("FIL"), filial.toInt()}, {QStringLiteral("DOC"), documento}, {QStringLiteral("SER"), serie}});
}

void TelaConferencia::ImprimirDocumentos()
{
    const QVariant filial = m_sqlPed->value(QStringLiteral("FILIAL_NP"));
    const QString nota = valorPed("NUMNOTA_NP");
    const QString serie = valorPed("SERIENOTA_NP");
    if ((FModoImpressao == miEtiqueta || FModoImpressao == miEtiquetaDocumento) && !valorPed("ETIQ_CONTEUDO_PE").isEmpty()) {
        GravarDtImpEtiqueta(filial, nota, serie);
        ImprimirEtiqueta();
    }
    if (FModoImpressao == miDocumento || FModoImpressao == miEtiquetaDocumento) {
        GravarDtEmisDanfe(filial, nota, serie);
        if (m_impressaoDocumento)
            m_impressaoDocumento->imprimir({m_sqlPed->currentRow(), FCodRelatorio, FGerarDupXmlAVista});
        else
            TSistema::MensagemAlerta(QStringLiteral("Impressão de documentos não disponível nesta estação."));
    }
}

void TelaConferencia::ImprimirEtiqueta() { enviarEtiqueta(*m_sqlPed); }

void TelaConferencia::enviarEtiqueta(const Query& pedido)
{
    // The label arrives composed by the carrier's integration: it goes out unchanged, followed by one CR LF.
    enviarTextoEtiqueta(FPortaImpressao, pedido.value(QStringLiteral("ETIQ_CONTEUDO_PE")).toString() + QStringLiteral("\r\n"));
}

void TelaConferencia::btnDesistirClick()
{
    registrarNoDiario(DiarioConferencia::Desistencia, QString(), QString(), QStringLiteral("F2"));
    LimparConferencia();
    LimparPedido();
    LimparMensagem();
    AlternarLeitura(true);
}
