// Unit-box scans: each label is looked up, refused or counted against the first incomplete item row.
#include "check/TelaConferencia.h"

#include "check/ConferenciaSql.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "routines/DataSetRotinas.h"

#include <QDateTime>
#include <cmath>

namespace {

// A label code read as a number: the scanner's digits, with or without leading zeros. Text that is not a number
// counts as 0.
double numeroDoCodigo(const QString& texto)
{
    bool ok = false;
    const double numero = QString(texto).trimmed().replace(',', '.').toDouble(&ok);
    return ok && std::isfinite(numero) ? numero : 0.0;
}

// The canonical text of a code: the number with at most 15 significant digits (000123 and 123 are the same label).
QString textoCanonico(double numero)
{
    return QString::number(numero, 'g', 15);
}

// Whole part of an ordered quantity.
qint64 inteiro(const QVariant& quantidade)
{
    if (quantidade.metaType() == QMetaType::fromType<Decimal>())
        return static_cast<qint64>(std::trunc(quantidade.value<Decimal>().toDouble()));
    return static_cast<qint64>(std::trunc(quantidade.toDouble()));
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
    if (!m_aguardandoPedido && !campos.edtCxUnit.isEmpty())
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

void TelaConferencia::RegistrarMensagem(const QString& codigo, const QString& mensagem, const QString& resultado)
{
    m_cdsConfCxUnit->append();
    m_cdsConfCxUnit->setValue(QStringLiteral("CODIGO"), codigo);
    m_cdsConfCxUnit->setValue(QStringLiteral("MSG"), mensagem);
    m_cdsConfCxUnit->post();
    if (resultado == QLatin1String("OK"))
        MostrarSucesso(mensagem);
    else
        MostrarErro(mensagem);
    campos.edtCxUnit.clear();
    emit camposAlterados();
}

void TelaConferencia::ConferirCaixaUnitaria()
{
    LimparCaixaUnitaria();
    const QString lido = campos.edtCxUnit;
    if (lido.isEmpty()) {
        RegistrarMensagem(QString(), QStringLiteral("Informe o código."), QString());
        return;
    }
    const double numero = numeroDoCodigo(lido);
    campos.edtCxUnit.clear();
    emit camposAlterados();
    if (numero == 0) {
        RegistrarMensagem(QStringLiteral("0"), QStringLiteral("Código inválido."), QString());
        return;
    }
    const QString codigo = textoCanonico(numero);
    const QString naoEncontrado = QStringLiteral("Código ") + lido + QStringLiteral(" não encontrado.");
    // A code beyond the label table's key range cannot be a label; asking the database would only overflow.
    if (std::fabs(numero) >= 9.2e18) {
        RegistrarMensagem(codigo, naoEncontrado, QString());
        return;
    }

    Query& sqlCod = *m_sqlCod;
    sqlCod.close();
    sqlCod.setParam(QStringLiteral("COD"), numero);
    sqlCod.open();
    if (sqlCod.isEmpty()) {
        RegistrarMensagem(codigo, naoEncontrado, QString());
        return;
    }
    const QVariant cancelado = sqlCod.value(QStringLiteral("DATA_CANC_CX"));
    if (!cancelado.isNull()) {
        RegistrarMensagem(codigo,
                          QStringLiteral("Código ") + lido + QStringLiteral(" CANCELADO em ")
                              + cancelado.toDateTime().toString(QStringLiteral("dd/MM hh:mm")) + '.',
                          QString());
        return;
    }
    if (m_cdsConfCxUnit->locate(QStringLiteral("CODIGO"), {codigo}, RecordSet::CaseInsensitive)) {
        RegistrarMensagem(codigo, QStringLiteral("Código ") + lido + QStringLiteral(" já conferido."), QString());
        return;
    }

    const QString prod = sqlCod.value(QStringLiteral("PROD_CX")).toString();
    const QString padron = sqlCod.value(QStringLiteral("PADRON_CX")).toString();
    const QString tam = sqlCod.value(QStringLiteral("TAM_CX")).toString();
    RecordSet& itens = *m_cdsItens;
    itens.first();
    if (itens.locate(QStringLiteral("PROD_IT;PADRON_IT;TAM_IT;CONFERIDO"), {prod, padron, tam, QStringLiteral("N")},
                     RecordSet::CaseInsensitive)) {
        campos.edtProduto = prod + '-' + sqlCod.value(QStringLiteral("DESC_PR")).toString();
        campos.edtPadron = padron + '-' + sqlCod.value(QStringLiteral("DESC_PP")).toString();
        campos.edtMarca = sqlCod.value(QStringLiteral("MARCA_CX")).toString();
        campos.edtTam = tam;
        itens.edit();
        const int contados = itens.asInteger(QStringLiteral("QTCONF")) + 1;
        itens.setValue(QStringLiteral("QTCONF"), contados);
        if (contados == inteiro(itens.value(QStringLiteral("QTPED_IT"))))
            itens.setValue(QStringLiteral("CONFERIDO"), QStringLiteral("S"));
        itens.post();
        RegistrarMensagem(codigo, QStringLiteral("Código ") + lido + QStringLiteral(" conferido com sucesso."),
                          QStringLiteral("OK"));
    } else {
        RegistrarMensagem(codigo,
                          QStringLiteral("Produto ") + prod + QStringLiteral(" | ") + padron + QStringLiteral(" | ") + tam
                              + QStringLiteral(" não localizado no pedido."),
                          QString());
    }

    if (totaisIguais(itens.aggregate(QStringLiteral("TOT_PEDIDO")), itens.aggregate(QStringLiteral("TOT_CONFERIDO"))))
        concluirPedido();
}
