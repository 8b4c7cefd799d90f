// Completion of a checked order: the check stamp, the shipment and the first print's date in one transaction of one
// statement, then the print steps handed to the printing thread, each journalled, so that a crash anywhere leaves
// either an unchecked order or a stamped one whose missing prints the next start offers to finish.
#include "check/TelaConferencia.h"

#include "check/ConferenciaSql.h"
#include "check/DiarioConferencia.h"
#include "check/ExecutorImpressao.h"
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

} // namespace

void TelaConferencia::concluirPedido(const DiarioConferencia::Entrada& caixa, const std::function<void()>& mostrarCaixa)
{
    const QString pedidoVenda = valorPed("NUM_PEDVENDA_PE");
    // The server's time as the lookup brought it, carried on by this machine's steady clock: known before the write,
    // without a request of its own.
    const QDateTime carimbo = m_relogio.agora();
    const QStringList passos = ImpressoesDevidas();
    // Announced first, together with the box that completes the order (one flush), and only then shown: after a
    // crash, the stamp in the database tells whether this station wrote it.
    registrarNoDiario({caixa, entradaDoDiario(DiarioConferencia::Carimbo, passos.join(u'/'),
                                              DiarioConferencia::textoCarimbo(carimbo))});
    if (mostrarCaixa)
        mostrarCaixa();
    pontoDeParada("carimbo");
    bool gravada = false;
    try {
        gravada = GravarConferencia(pedidoVenda, carimbo, passos.value(0));
    } catch (const std::exception&) {
        // Perhaps committed all the same: settled now if the database answers, else at the next scan.
        m_conclusoesEmDuvida.append({pedidoVenda, carimbo, passos, {}, false, passos.value(0)});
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
    // A first print that goes out at once (the printing thread is free) is journalled as about to be sent together
    // with the completion: one flush.
    QList<DiarioConferencia::Entrada> entradas{entradaDoDiario(DiarioConferencia::Conclusao, QStringLiteral("OK"), mensagem)};
    const bool anunciada = !passos.isEmpty() && m_lotes.isEmpty() && !m_executor->ocupado();
    if (anunciada)
        entradas << entradaDoDiario(DiarioConferencia::Envio, passos.first(), QString());
    registrarNoDiario(entradas);
    pontoDeParada("conclusao");
    // Handed over before the banner and its tones: what the journal just said of the first print is true at once.
    if (!passos.isEmpty()) {
        m_lotes.append({pedidoVenda, m_sqlPed->currentRow(), passos, false, {}, {}, {}, true, anunciada});
        despacharImpressao();
    }
    AlternarLeitura(true);
    MostrarSucesso(mensagem);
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

bool TelaConferencia::GravarConferencia(const QString& pedidoVenda, const QDateTime& data, const QString& primeiraImpressao)
{
    static const QStringList sqlConcluir = ConferenciaSql::sqlConcluir();
    Query conclusao(m_sistema.Conexao);
    conclusao.setSql(sqlConcluir);
    conclusao.setCountRows(false);   // the block says what its stamp changed
    const int filial = m_sqlPed->value(QStringLiteral("FILIAL_NP")).toInt();
    const QString nota = valorPed("NUMNOTA_NP"), serie = valorPed("SERIENOTA_NP");
    const QList<QPair<QString, QVariant>> parametros{
        {QStringLiteral("DATA"), data},          {QStringLiteral("PED"), pedidoVenda},
        {QStringLiteral("FIL"), filial},         {QStringLiteral("DOCTO"), nota},
        {QStringLiteral("SERIE"), serie},        {QStringLiteral("DOC"), nota},
        {QStringLiteral("SER"), serie},          {QStringLiteral("USUARIO"), m_sistema.Usuario},
        {QStringLiteral("EMBARCAR"), FBiparEmbarque ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("IMPRIMIR"), primeiraImpressao},
    };
    for (const auto& [nome, valor] : parametros)
        conclusao.setParam(nome, valor);
    bool conferido = false;
    // One transaction; with the order stamped by another station first, nothing was written.
    Query::execAll({&conclusao}, [&](int, const StatementResult& resultado) {
        conferido = resultado.rows.value(0).value(0).toInt() > 0;
    });
    return conferido;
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
