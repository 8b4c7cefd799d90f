// Unit-box scans: each label is looked up, refused or counted against the first incomplete item row.
#include "check/TelaConferencia.h"

#include "check/ConferenciaSql.h"
#include "check/DiarioConferencia.h"
#include "platform/dataset/FieldText.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/sound/Tones.h"
#include "routines/DataSetRotinas.h"

#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

// A scanned label code. Labels carry whole numbers: the scanner's digits, blanks around them ignored, leading zeros
// not significant. Anything else (a sign, a decimal point or comma, an exponent, inner blanks, control characters)
// cannot come from a label.
struct CodigoLido
{
    enum class Tipo { Invalido, ForaDaFaixa, Valido };
    Tipo tipo = Tipo::Invalido;
    QString digitos;   // canonical form: no leading zeros
    qint64 chave = 0;  // the label table's key, when Valido
};

CodigoLido lerCodigo(const QString& lido)
{
    QStringView texto(lido);
    while (!texto.isEmpty() && texto.front() == u' ')
        texto = texto.mid(1);
    while (!texto.isEmpty() && texto.back() == u' ')
        texto.chop(1);
    if (texto.isEmpty() || !std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    while (texto.size() > 1 && texto.front() == u'0')
        texto = texto.mid(1);
    if (texto == u"0")
        return {};
    CodigoLido codigo;
    codigo.digitos = texto.toString();
    bool ok = false;
    codigo.chave = codigo.digitos.toLongLong(&ok);
    codigo.tipo = ok ? CodigoLido::Tipo::Valido : CodigoLido::Tipo::ForaDaFaixa;
    return codigo;
}

bool totaisIguais(const QVariant& pedido, const QVariant& conferido)
{
    if (conferido.isNull() || !conferido.isValid() || pedido.isNull() || !pedido.isValid())
        return false;
    const double totalPedido = pedido.metaType() == QMetaType::fromType<Decimal>() ? pedido.value<Decimal>().toDouble()
                                                                                  : pedido.toDouble();
    return totalPedido == conferido.toDouble();
}

} // namespace

void TelaConferencia::edtCxUnitKeyDown()
{
    if (m_aguardandoPedido || campos.edtCxUnit.isEmpty())
        return;
    // Its order may be the one whose completion is in doubt: settled as checked, the scan has nothing left to count.
    if (!m_conclusoesEmDuvida.isEmpty() && resolverConclusoesEmDuvida(true))
        return;
    ConferirCaixaUnitaria();
}

void TelaConferencia::LimparCaixaUnitaria()
{
    campos.edtProduto.clear();
    campos.edtPadron.clear();
    campos.edtMarca.clear();
    campos.edtTam.clear();
    emit camposAlterados();
}

void TelaConferencia::LimparConferencia()
{
    LimparCaixaUnitaria();
    preparaDataSet(*m_cdsConfCxUnit, QString(), false);
}

QString TelaConferencia::VerificarSom()
{
    const std::string motivo = m_tons.semSom();
    if (motivo.empty())
        return {};
    const QString aviso = QStringLiteral("Sem som: os tons dos avisos não tocam (%1). O som volta quando o dispositivo "
                                         "funcionar.")
                              .arg(QString::fromStdString(motivo));
    anotarMensagem(QString(), aviso);
    return aviso;
}

void TelaConferencia::anotarMensagem(const QString& codigo, const QString& texto)
{
    // Before the first order the list is not open yet; the first lookup empties it again.
    if (!m_cdsConfCxUnit->isActive())
        preparaDataSet(*m_cdsConfCxUnit, QString(), false);
    m_cdsConfCxUnit->append();
    m_cdsConfCxUnit->setValue(QStringLiteral("HORA"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    m_cdsConfCxUnit->setValue(QStringLiteral("CODIGO"), codigo);
    m_cdsConfCxUnit->setValue(QStringLiteral("MSG"), texto);
    m_cdsConfCxUnit->post();
}

void TelaConferencia::RegistrarMensagem(const QString& codigo, const QString& mensagem, const QString& resultado)
{
    anotarMensagem(codigo, mensagem);
    registrarNoDiario(DiarioConferencia::Caixa, resultado, mensagem, m_leitura);
    mostrarCaixa(resultado, mensagem);
}

void TelaConferencia::mostrarCaixa(const QString& resultado, const QString& mensagem)
{
    mostrar(resultado == QLatin1String("OK") ? Banner::Tipo::Sucesso : Banner::Tipo::Erro, mensagem);
    campos.edtCxUnit.clear();
    emit camposAlterados();
}

void TelaConferencia::ConferirCaixaUnitaria()
{
    LimparCaixaUnitaria();
    m_leitura = campos.edtCxUnit;
    if (campos.edtCxUnit.isEmpty()) {
        RegistrarMensagem(QString(), QStringLiteral("Informe o código."), QStringLiteral("VAZIO"));
        return;
    }
    const CodigoLido lido = lerCodigo(campos.edtCxUnit);
    campos.edtCxUnit.clear();
    emit camposAlterados();
    if (lido.tipo == CodigoLido::Tipo::Invalido) {
        RegistrarMensagem(QStringLiteral("0"), QStringLiteral("Código inválido."), QStringLiteral("INVALIDO"));
        return;
    }
    const QString& codigo = lido.digitos;
    const QString naoEncontrado = QStringLiteral("Código ") + codigo + QStringLiteral(" não encontrado.");
    // A number beyond the label key's range cannot be a label; asking the database would only overflow.
    if (lido.tipo == CodigoLido::Tipo::ForaDaFaixa) {
        RegistrarMensagem(codigo, naoEncontrado, QStringLiteral("NAO_ENCONTRADO"));
        return;
    }

    Query& sqlCod = *m_sqlCod;
    sqlCod.close();
    sqlCod.setParam(QStringLiteral("COD"), lido.chave);
    try {
        sqlCod.open();
    } catch (const DbError& erro) {
        // Not counted, and not remembered as read: the same box is scanned again once the database answers.
        RegistrarMensagem(QString(), erro.message(), QStringLiteral("SEM_BANCO"));
        return;
    }
    if (sqlCod.isEmpty()) {
        RegistrarMensagem(codigo, naoEncontrado, QStringLiteral("NAO_ENCONTRADO"));
        return;
    }
    const QVariant cancelado = sqlCod.value(QStringLiteral("DATA_CANC_CX"));
    if (!cancelado.isNull()) {
        RegistrarMensagem(codigo,
                          QStringLiteral("Código ") + codigo + QStringLiteral(" CANCELADO em ")
                              + cancelado.toDateTime().toString(QStringLiteral("dd/MM hh:mm")) + '.',
                          QStringLiteral("CANCELADO"));
        return;
    }
    // A box counted for another order is that order's: said with its number, before it passes for a product this
    // order lacks or is counted twice.
    if (const QString dono = m_donosDasCaixas.dono(codigo); !dono.isEmpty() && dono != campos.edtPedido) {
        RegistrarMensagem(codigo, QStringLiteral("Código %1 é do pedido %2, não deste.").arg(codigo, dono),
                          QStringLiteral("OUTRO_PEDIDO"));
        return;
    }
    // The list keeps each key as its canonical digits, one text per key: finding the digits finds the key, however
    // the label was typed (000123 is 123).
    if (m_cdsConfCxUnit->locate(QStringLiteral("CODIGO"), {codigo})) {
        // Every unit counted and the order still here: its completion failed. A box of it read again tries again.
        if (conclusaoPendente()) {
            tentarConcluirPedido(entradaDoDiario(DiarioConferencia::Caixa, QStringLiteral("JA_CONFERIDO"),
                                                 QStringLiteral("Código ") + codigo
                                                     + QStringLiteral(" já conferido: nova tentativa de concluir o pedido."),
                                                 m_leitura),
                                 {});
            return;
        }
        RegistrarMensagem(codigo, QStringLiteral("Código ") + codigo + QStringLiteral(" já conferido."), QStringLiteral("JA_CONFERIDO"));
        return;
    }

    const QString prod = sqlCod.value(QStringLiteral("PROD_CX")).toString();
    const QString padron = sqlCod.value(QStringLiteral("PADRON_CX")).toString();
    const QString tam = sqlCod.value(QStringLiteral("TAM_CX")).toString();
    RecordSet& itens = *m_cdsItens;
    itens.first();
    QString mensagem, resultado;
    if (itens.locate(QStringLiteral("PROD_IT;PADRON_IT;TAM_IT;CONFERIDO"), {prod, padron, tam, QStringLiteral("N")},
                     RecordSet::CaseInsensitive)) {
        campos.edtProduto = prod + '-' + sqlCod.value(QStringLiteral("DESC_PR")).toString();
        campos.edtPadron = padron + '-' + sqlCod.value(QStringLiteral("DESC_PP")).toString();
        campos.edtMarca = sqlCod.value(QStringLiteral("MARCA_CX")).toString();
        campos.edtTam = tam;
        itens.edit();
        const int contados = itens.asInteger(QStringLiteral("QTCONF")) + 1;
        itens.setValue(QStringLiteral("QTCONF"), contados);
        if (contados == valueWholePart(itens.value(QStringLiteral("QTPED_IT"))))
            itens.setValue(QStringLiteral("CONFERIDO"), QStringLiteral("S"));
        itens.post();
        mensagem = QStringLiteral("Código ") + codigo + QStringLiteral(" conferido com sucesso.");
        resultado = QStringLiteral("OK");
    } else {
        mensagem = QStringLiteral("Produto ") + prod + QStringLiteral(" | ") + padron + QStringLiteral(" | ") + tam
                   + QStringLiteral(" não localizado no pedido.");
        resultado = QStringLiteral("NAO_LOCALIZADO");
    }
    if (!conclusaoPendente()) {
        RegistrarMensagem(codigo, mensagem, resultado);
        return;
    }
    // The scan that completes the order goes to the journal with the stamp it leads to, in one flush; its banner
    // shows once both are on the disk.
    anotarMensagem(codigo, mensagem);
    tentarConcluirPedido(entradaDoDiario(DiarioConferencia::Caixa, resultado, mensagem, m_leitura),
                         [this, resultado, mensagem] { mostrarCaixa(resultado, mensagem); });
}

bool TelaConferencia::conclusaoPendente() const
{
    return totaisIguais(m_cdsItens->aggregate(QStringLiteral("TOT_PEDIDO")),
                        m_cdsItens->aggregate(QStringLiteral("TOT_CONFERIDO")));
}

void TelaConferencia::tentarConcluirPedido(const DiarioConferencia::Entrada& caixa,
                                           const std::function<void()>& mostrarCaixa)
{
    const QString pedidoVenda = campos.edtPedido;
    try {
        concluirPedido(caixa, mostrarCaixa);
    } catch (const DbError& erro) {
        // Still unchecked and still on the screen: the operator sees why, and any box of the order read again
        // tries again (the stamp's precondition keeps it from being written twice).
        MostrarErro(erro.message().trimmed() + QStringLiteral("\nPedido ") + pedidoVenda
                    + QStringLiteral(" NÃO concluído: leia de novo uma caixa do pedido para tentar outra vez."));
    }
}
