// Printing beside the event loop: the prints of completed orders and reprints go, one order after the other, to the
// printing thread; the screen goes on answering meanwhile and says what is being printed. The database stamps and
// the journal stay on this thread: each step's stamp and its "about to be sent" entry are written just before the
// step is handed over, its outcome when it comes back. A print that fails or is not produced is a failure: red
// banner with the error tones, journalled with its reason, and listed among the pending prints until it is reprinted
// or dismissed.
#include "check/TelaConferencia.h"

#include "check/DiarioConferencia.h"
#include "check/ExecutorImpressao.h"
#include "platform/dataset/FieldText.h"
#include "platform/db/Query.h"
#include "platform/labelport/LabelPort.h"
#include "platform/runtime/PontoDeParada.h"
#include "reports/ImpressaoDocumento.h"

#include <stdexcept>
#include <utility>

namespace {

const QString kEtiqueta = QStringLiteral("ETIQUETA");
const QString kDocumento = QStringLiteral("DOCUMENTO");

QString texto(const QVariantMap& linha, const char* coluna)
{
    return valueText(linha.value(QString::fromLatin1(coluna)), DecimalDigits::Significant);
}

QString nomeDoPasso(const QString& passo)
{
    return passo == kEtiqueta ? QStringLiteral("a etiqueta") : QStringLiteral("o documento");
}

// The banner of an order whose prints failed: which order, what was not printed, why, and where to deal with it.
QString mensagemFalhaImpressao(const QString& pedido, const QString& erroEtiqueta, const QString& erroDocumento)
{
    QString oque, motivo;
    if (!erroEtiqueta.isEmpty() && !erroDocumento.isEmpty())
        oque = QStringLiteral("a etiqueta e o documento NÃO foram impressos"), motivo = erroEtiqueta;
    else if (!erroEtiqueta.isEmpty())
        oque = QStringLiteral("a etiqueta NÃO foi impressa"), motivo = erroEtiqueta;
    else
        oque = QStringLiteral("o documento NÃO foi impresso"), motivo = erroDocumento;
    motivo = motivo.trimmed();
    if (!motivo.endsWith(u'.') && !motivo.endsWith(u'!') && !motivo.endsWith(u'?'))
        motivo += u'.';
    return QStringLiteral("Pedido %1 conferido, mas %2: %3 Reimprima (F6) ou dispense (F8) na lista de impressões "
                          "pendentes.")
        .arg(pedido, oque, motivo);
}

} // namespace

void TelaConferencia::ImprimirDocumentos(const QString& pedidoVenda, const Query& pedido, const QStringList& passos,
                                         const QString& sucesso)
{
    if (passos.isEmpty()) {
        if (!sucesso.isEmpty())
            MostrarSucesso(sucesso);
        return;
    }
    m_lotes.append({pedidoVenda, pedido.currentRow(), passos, false, sucesso, {}, {}});
    despacharImpressao();
}

void TelaConferencia::reimprimir(const QString& pedidoVenda, const QString& passo)
{
    const QString sucesso = passo == kEtiqueta ? QStringLiteral("Pedido %1: etiqueta reimpressa.")
                                               : QStringLiteral("Pedido %1: documento reimpresso.");
    m_lotes.append({pedidoVenda, {}, {passo}, true, sucesso.arg(pedidoVenda), {}, {}});
    despacharImpressao();
}

void TelaConferencia::despacharImpressao()
{
    while (!m_encerrando && !m_executor->ocupado() && !m_lotes.isEmpty()) {
        LoteImpressao& lote = m_lotes.first();
        if (lote.passos.isEmpty()) {
            terminarLote();
            continue;
        }
        const QString passo = lote.passos.first();
        QString erro;
        try {
            // The document follows the label: without the label the box cannot leave, so it is not printed either.
            if (passo == kDocumento && !lote.erroEtiqueta.isEmpty())
                throw std::runtime_error("a etiqueta não foi impressa");
            if (lote.reimpressao) {
                // The order as the database holds it now: a reprint sends what the first print sent.
                const std::unique_ptr<Query> pedido = pedidoParaReimpressao(lote.pedido);
                if (pedido->isEmpty())
                    throw std::runtime_error(QStringLiteral("Pedido %1 não encontrado para reimpressão").arg(lote.pedido).toStdString());
                lote.linha = pedido->currentRow();
                if (passo == kEtiqueta && lote.linha.value(QStringLiteral("ETIQ_CONTEUDO_PE")).toString().isEmpty())
                    throw std::runtime_error(QStringLiteral("Pedido %1 sem etiqueta de rastreio").arg(lote.pedido).toStdString());
                if (passo == kEtiqueta)
                    FPortaImpressao = portaImpressaoConfigurada();
            } else {
                const QVariant filial = lote.linha.value(QStringLiteral("FILIAL_NP"));
                const QString nota = texto(lote.linha, "NUMNOTA_NP"), serie = texto(lote.linha, "SERIENOTA_NP");
                if (!std::exchange(lote.primeiroDatado, false)) {
                    if (passo == kEtiqueta)
                        GravarDtImpEtiqueta(filial, nota, serie);
                    else
                        GravarDtEmisDanfe(filial, nota, serie);
                }
                // Once sent a print cannot be taken back: a stop before its outcome below leaves it uncertain, and
                // a restart asks for a check instead of printing a second one.
                if (!std::exchange(lote.primeiroAnunciado, false))
                    registrarDoPedido(lote.pedido, DiarioConferencia::Envio, passo, QString());
            }
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        if (!erro.isEmpty()) {
            lote.passos.removeFirst();
            registrarResultado(lote, passo, erro);
            continue;
        }

        ExecutorImpressao::Trabalho trabalho;
        if (passo == kEtiqueta) {
            // The label arrives composed by the carrier's integration: it goes out unchanged, followed by CR LF.
            trabalho = [porta = FPortaImpressao,
                        etiqueta = lote.linha.value(QStringLiteral("ETIQ_CONTEUDO_PE")).toString() + QStringLiteral("\r\n")] {
                enviarTextoEtiqueta(porta, etiqueta);
                pontoDeParada("enviada");
            };
        } else {
            trabalho = [impressao = m_impressaoDocumento,
                        documento = DocumentoPedido{lote.linha, FCodRelatorio, FGerarDupXmlAVista}] {
                if (!impressao)
                    throw std::runtime_error("Impressão de documentos não disponível nesta estação");
                impressao->imprimir(documento);
            };
        }
        m_emAndamento = QStringLiteral("%1 %2 do pedido %3…")
                            .arg(lote.reimpressao ? QStringLiteral("Reimprimindo") : QStringLiteral("Imprimindo"),
                                 nomeDoPasso(passo), lote.pedido);
        m_executor->iniciar(std::move(trabalho));
        emit impressoesAlteradas();
    }
}

void TelaConferencia::impressaoTerminada(const QString& erro)
{
    if (m_lotes.isEmpty())
        return;
    LoteImpressao& lote = m_lotes.first();
    const QString passo = lote.passos.takeFirst();
    m_emAndamento.clear();
    registrarResultado(lote, passo, erro);
    pontoDeParada(passo == kEtiqueta ? "etiqueta" : "documento");
    if (m_encerrando)
        return;
    emit impressoesAlteradas();
    // An event handler: a database error of the next step's stamp is that step's failure, never thrown from here.
    despacharImpressao();
}

void TelaConferencia::registrarResultado(LoteImpressao& lote, const QString& passo, const QString& erro)
{
    if (lote.reimpressao)
        registrarDoPedido(lote.pedido, DiarioConferencia::Reimpressao,
                          passo == kEtiqueta ? QStringLiteral("ETIQUETA") : QStringLiteral("DANFE"), erro);
    else
        registrarDoPedido(lote.pedido, DiarioConferencia::Impressao, passo, erro);
    (passo == kEtiqueta ? lote.erroEtiqueta : lote.erroDocumento) = erro;
    m_pendentes.removeIf([&](const DiarioConferencia::ImpressaoPendente& p) {
        return p.pedido == lote.pedido && p.passo == passo;
    });
    if (!erro.isEmpty())
        m_pendentes.append({lote.pedido, passo, erro, QDateTime::currentDateTime()});
    if (!m_encerrando)
        emit impressoesAlteradas();
}

void TelaConferencia::terminarLote()
{
    const LoteImpressao lote = m_lotes.takeFirst();
    if (!lote.erroEtiqueta.isEmpty() || !lote.erroDocumento.isEmpty())
        MostrarErro(mensagemFalhaImpressao(lote.pedido, lote.erroEtiqueta, lote.erroDocumento));
    else if (!lote.sucesso.isEmpty())
        MostrarSucesso(lote.sucesso);
}

bool TelaConferencia::AguardarImpressoes() { return m_executor->esperar(); }

void TelaConferencia::ReimprimirPendente(int indice)
{
    if (indice < 0 || indice >= m_pendentes.size())
        return;
    const DiarioConferencia::ImpressaoPendente pendente = m_pendentes.at(indice);
    reimprimir(pendente.pedido, pendente.passo);
}

void TelaConferencia::DispensarPendente(int indice)
{
    if (indice < 0 || indice >= m_pendentes.size())
        return;
    const DiarioConferencia::ImpressaoPendente pendente = m_pendentes.takeAt(indice);
    registrarDoPedido(pendente.pedido, DiarioConferencia::Dispensa, pendente.passo, pendente.motivo);
    anotarMensagem(QString(), QStringLiteral("Impressão pendente dispensada: %1 do pedido %2.")
                                  .arg(nomeDoPasso(pendente.passo), pendente.pedido));
    emit impressoesAlteradas();
}
