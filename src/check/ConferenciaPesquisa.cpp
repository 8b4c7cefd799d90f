// The order lookup: one request brings the order statement's rows, the items and the shipments of the order and the
// server's time (the block of ConferenciaSql::sqlPesquisa); the refusals then follow the order statement's first row.
#include "check/TelaConferencia.h"

#include "check/ConferenciaSql.h"
#include "check/DiarioConferencia.h"
#include "platform/dataset/FieldText.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Query.h"
#include "platform/text/Win1252.h"

#include <algorithm>

namespace {

// Blanks and control characters around a scanned code are the scanner's, not the code's.
QString semBrancosEControles(const QString& texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= ' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= ' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Tracking numbers and NF-e keys are printable text of the database's code page: a code holding a control
// character or a character the code page lacks is no order's, and the database could not even compare it.
bool podeSerDeUmPedido(const QString& codigo)
{
    return std::all_of(codigo.begin(), codigo.end(),
                       [](QChar c) { return c.isPrint() && (win1252Code(c) != '?' || c == u'?'); });
}

// The block's rows of one kind (its TIPO), with the columns of the statement that gives them: as that statement
// would have given them.
void separar(const Query& bloco, QChar tipo, const QList<ConferenciaSql::Coluna>& colunas, Query& destino)
{
    QList<FieldDef> campos;
    QList<int> indices;
    for (const ConferenciaSql::Coluna& coluna : colunas) {
        indices << bloco.fieldIndex(QString::fromLatin1(coluna.nome));
        campos << bloco.fields().at(indices.last());
    }
    const int indiceTipo = bloco.fieldIndex(QStringLiteral("TIPO"));
    QVector<QVector<QVariant>> linhas;
    for (const QVector<QVariant>& linha : bloco.rows()) {
        if (linha.at(indiceTipo).toString() != tipo)
            continue;
        QVector<QVariant> valores;
        for (const int i : std::as_const(indices))
            valores << linha.at(i);
        linhas << valores;
    }
    destino.setResult(campos, linhas);
}

// Whether a label of the block's order rows is longer than the text the block carries.
bool etiquetaCortada(const Query& bloco)
{
    const int tipo = bloco.fieldIndex(QStringLiteral("TIPO"));
    const int tamanho = bloco.fieldIndex(QStringLiteral("TAMANHO_ETIQUETA"));
    return std::any_of(bloco.rows().cbegin(), bloco.rows().cend(), [&](const QVector<QVariant>& linha) {
        return linha.at(tipo).toString() == u'P' && linha.at(tamanho).toInt() > ConferenciaSql::etiquetaNaPesquisa;
    });
}

} // namespace

void TelaConferencia::pesquisar(const QString& codigo)
{
    Query& bloco = *m_sqlPesquisa;
    bloco.setParam(QStringLiteral("CODIGO"), codigo);
    bloco.setParam(QStringLiteral("VALIDAR"), FBiparEmbarque && FValidarPedidoCliente ? QStringLiteral("S") : QStringLiteral("N"));
    bloco.open();
    if (!bloco.isEmpty())
        m_relogio.acertar(bloco.value(QStringLiteral("DATA_SERVIDOR")).toDateTime());
    m_pesquisaCompleta = !etiquetaCortada(bloco);
    if (m_pesquisaCompleta) {
        separar(bloco, u'P', ConferenciaSql::colunasPed, *m_sqlPed);
        separar(bloco, u'I', ConferenciaSql::colunasItens, *m_sqlItens);
        separar(bloco, u'E', ConferenciaSql::colunasPedEmb, *m_sqlPedEmb);
    }
    bloco.close();
    // A label longer than a row of the block carries: the order statement reads it whole, and the items and
    // shipments are asked for by their own statements, of the order it finds.
    if (!m_pesquisaCompleta) {
        m_sqlPed->setParam(QStringLiteral("CODIGO"), codigo);
        m_sqlPed->open();
    }
}

bool TelaConferencia::PesquisarPedido()
{
    LimparPedido();
    LimparConferencia();
    for (Query* q : {m_sqlPed.get(), m_sqlPedEmb.get(), m_sqlItens.get()})
        q->close();
    m_pesquisaCompleta = false;
    const QString codigo = semBrancosEControles(campos.edtRastNfe);
    if (podeSerDeUmPedido(codigo))
        pesquisar(codigo);   // otherwise the order statement stays closed, and empty

    const QString lido = campos.edtRastNfe;
    auto recusar = [&](const QString& mensagem, const char* tipo) {
        campos.edtPedido = m_sqlPed->isEmpty() ? QString() : valorPed("NUM_PEDVENDA_PE");
        registrarNoDiario(DiarioConferencia::Pedido, QString::fromLatin1(tipo), mensagem, lido);
        campos.edtPedido.clear();
        MostrarErro(mensagem);
        campos.edtRastNfe.clear();
        emit camposAlterados();
        return false;
    };

    if (m_sqlPed->isEmpty())
        return recusar(QStringLiteral("Pedido não encontrado para conferência"), "NAO_ENCONTRADO");
    const QString pedidoVenda = valorPed("NUM_PEDVENDA_PE");
    const QVariant conferidoEm = m_sqlPed->value(QStringLiteral("DTCONFITENS_PV"));
    if (!conferidoEm.isNull())
        return recusar(mensagemJaConferido(pedidoVenda, conferidoEm), "JA_CONFERIDO");
    if (valorPed("NUMNOTA_NP").isEmpty())
        return recusar(QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" ainda não foi faturado"), "NAO_FATURADO");
    if (valorPed("ETIQ_CONTEUDO_PE").isEmpty())
        return recusar(QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" sem etiqueta de rastreio"), "SEM_ETIQUETA");
    if (FBiparEmbarque) {
        if (!m_sqlPed->value(QStringLiteral("DT_EMBARQUE_EM")).isNull())
            return recusar(QStringLiteral("Pedido com N.F. ") + valorPed("FILIAL_NP") + '-' + valorPed("NUMNOTA_NP") + '-'
                           + valorPed("SERIENOTA_NP") + QStringLiteral(" já EMBARCADA"), "NF_EMBARCADA");
        // Asked only when its answer can refuse the order.
        if (FValidarPedidoCliente && !PedidoClienteNaoEmbarcado(valorPed("NUM_PEDIDO_PE"), pedidoVenda))
            return recusar(QStringLiteral("Pedido ") + valorPed("NUM_PEDIDO_PE") + QStringLiteral(" já EMBARCADO na N.F ")
                           + valueText(m_sqlPedEmb->value(QStringLiteral("FILIAL_EM"))) + '-'
                           + valueText(m_sqlPedEmb->value(QStringLiteral("DOCTO_EM"))) + '-'
                           + valueText(m_sqlPedEmb->value(QStringLiteral("SERIE_EM"))),
                           "PEDIDO_EMBARCADO");
    }
    CarregarItens();
    if (m_cdsItens->isEmpty())
        return recusar(QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" não possui itens para conferência"), "SEM_ITENS");

    campos.edtPedido = pedidoVenda;
    campos.edtPedEcom = valorPed("NUM_PEDIDO_PE");
    campos.edtCliente = valorPed("NOME_CLI_PE");
    campos.edtTransp = valorPed("NOME");
    campos.edtVolume = valorPed("QTDE_ITENS");
    campos.edtPares = valorPed("QTDE_VENDIDA");
    emit camposAlterados();
    registrarNoDiario(DiarioConferencia::Pedido, QStringLiteral("OK"),
                      valueText(m_cdsItens->aggregate(QStringLiteral("TOT_PEDIDO")), DecimalDigits::Significant), lido);
    LimparMensagem();
    AlternarLeitura(false);
    return true;
}

bool TelaConferencia::PedidoClienteNaoEmbarcado(const QString& pedidoCliente, const QString& pedidoVenda)
{
    // The lookup's block brought the shipments of its order already.
    if (!m_pesquisaCompleta) {
        m_sqlPedEmb->close();
        m_sqlPedEmb->setParam(QStringLiteral("PEDCLI"), pedidoCliente);
        m_sqlPedEmb->setParam(QStringLiteral("PED"), pedidoVenda);
        m_sqlPedEmb->open();
    }
    m_sqlPedEmb->first();
    return m_sqlPedEmb->isEmpty();
}

void TelaConferencia::CarregarItens()
{
    m_cdsItens->close();
    // The lookup's block brought the items of its order already.
    if (!m_pesquisaCompleta) {
        m_sqlItens->setParam(QStringLiteral("PED"), valorPed("NUM_PEDVENDA_PE"));
        m_sqlItens->open();
    }
    RecordSet& itens = *m_cdsItens;
    itens.setLogChanges(false);
    itens.fillFrom(*m_sqlItens); // QTCONF, counted only in memory, starts empty
    itens.first();
    emit camposAlterados();
}
