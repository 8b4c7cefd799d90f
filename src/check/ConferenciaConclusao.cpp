// Completion of a checked order: the check stamp and the shipment in one transaction, then the print steps handed
// to the printing thread, each journalled, so that a crash anywhere leaves either an unchecked order or a stamped
// one whose missing prints the next start offers to finish.
#include "check/TelaConferencia.h"

#include "check/ConferenciaSql.h"
#include "check/DiarioConferencia.h"
#include "platform/dataset/FieldText.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/runtime/PontoDeParada.h"
#include "startup/Sistema.h"

#include <stdexcept>

namespace {

const QString kEtiqueta = QStringLiteral("ETIQUETA");
const QString kDocumento = QStringLiteral("DOCUMENTO");

// Runs one statement whose count of changed rows nobody needs.
void executar(Connection* conexao, const QStringList& sql, const QList<QPair<QString, QVariant>>& parametros)
{
    Query query(conexao);
    query.setSql(sql);
    query.setCountRows(false);
    for (const auto& [nome, valor] : parametros)
        query.setParam(nome, valor);
    query.execSql();
}

// Thrown inside the completion transaction when the stamp finds the order stamped: undoes it, nothing is written.
struct JaConferido
{
};

} // namespace

void TelaConferencia::concluirPedido()
{
    const QString pedidoVenda = valorPed("NUM_PEDVENDA_PE");
    const QDateTime carimbo = m_sistema.DataServidor();
    const QStringList passos = ImpressoesDevidas();
    // Announced first: after a crash, the stamp in the database tells whether this station wrote it.
    registrarNoDiario(DiarioConferencia::Carimbo, passos.join(u'/'), DiarioConferencia::textoCarimbo(carimbo));
    pontoDeParada("carimbo");
    bool gravada = false;
    try {
        gravada = GravarConferencia(pedidoVenda, carimbo);
    } catch (const std::exception&) {
        // Perhaps committed all the same: settled now if the database answers, else at the next scan.
        m_conclusoesEmDuvida.append({pedidoVenda, carimbo, passos});
        if (resolverConclusoesEmDuvida(true))
            return;
        throw;
    }
    if (!gravada) {
        recusarConferidoPorOutraEstacao(pedidoVenda);
        return;
    }
    pontoDeParada("gravada");
    const QString mensagem = QStringLiteral("Pedido conferido com sucesso");
    registrarNoDiario(DiarioConferencia::Conclusao, QStringLiteral("OK"), mensagem);
    pontoDeParada("conclusao");
    AlternarLeitura(true);
    MostrarSucesso(mensagem);
    ImprimirDocumentos(pedidoVenda, *m_sqlPed, passos);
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

bool TelaConferencia::GravarConferencia(const QString& pedidoVenda, const QDateTime& data)
{
    Query conferencia(m_sistema.Conexao);
    conferencia.setSql(ConferenciaSql::sqlGravaConf);
    conferencia.setParam(QStringLiteral("PED"), pedidoVenda);
    conferencia.setParam(QStringLiteral("DATA"), data);
    Query embarque(m_sistema.Conexao);
    embarque.setSql(ConferenciaSql::sqlAtuCod);
    embarque.setParam(QStringLiteral("FIL"), m_sqlPed->value(QStringLiteral("FILIAL_NP")).toInt());
    embarque.setParam(QStringLiteral("DOCTO"), valorPed("NUMNOTA_NP"));
    embarque.setParam(QStringLiteral("SERIE"), valorPed("SERIENOTA_NP"));
    embarque.setParam(QStringLiteral("USUARIO"), m_sistema.Usuario);
    embarque.setCountRows(false);   // only the stamp's count decides
    QList<const Query*> comandos{&conferencia};
    if (FBiparEmbarque)
        comandos << &embarque;
    try {
        Query::execAll(comandos, [](int indice, int linhas) {
            if (indice == 0 && linhas == 0)
                throw JaConferido();
        });
    } catch (const JaConferido&) {
        return false;
    }
    return true;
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

QStringList TelaConferencia::ImpressoesDevidas() const
{
    QStringList passos;
    if ((FModoImpressao == miEtiqueta || FModoImpressao == miEtiquetaDocumento) && !valorPed("ETIQ_CONTEUDO_PE").isEmpty())
        passos << kEtiqueta;
    if (FModoImpressao == miDocumento || FModoImpressao == miEtiquetaDocumento)
        passos << kDocumento;
    return passos;
}

void TelaConferencia::btnDesistirClick()
{
    // The order given up may be the one whose completion is in doubt, and checked after all.
    if (!m_conclusoesEmDuvida.isEmpty() && resolverConclusoesEmDuvida(true))
        return;
    // With no order on the screen there is nothing to give up.
    QString desistido;
    if (!campos.edtPedido.isEmpty()) {
        registrarNoDiario(DiarioConferencia::Desistencia, QString(), QString(), QStringLiteral("F2"));
        desistido = QStringLiteral("Conferência do pedido %1 abandonada (%2 lidos). Leia o próximo pedido.")
                        .arg(campos.edtPedido, volumesConferidos());
    }
    LimparConferencia();
    LimparPedido();
    // What F2 did, without a tone: nothing went wrong.
    m_banner = Banner{Banner::Tipo::Neutro, desistido};
    emit bannerAlterado();
    AlternarLeitura(true);
}
