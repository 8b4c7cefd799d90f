/*
 * Reads a DANFE's order data and cancellation status from the NF-e XML in one pass. lerXmlDanfe()
 * hands percorrerXml() two callbacks that match on the element path's ending: one on element
 * start, to take the infNFe Id and reset the per-event fields, one on text, to fill the order
 * fields and the cancellation flag. cancelamentoRegistradoNoArquivo() reads the file under the
 * document size limit and keeps only the flag.
 */
#include "reports/XmlDanfe.h"

#include "document/DocumentoXml.h"
#include "platform/io/LeituraLimitada.h"
#include "reports/PercursoXml.h"

#include <QFile>

const QString kVariavelNFeCancelada = QStringLiteral("NFE_CANCELADA");

namespace {

// "2025-05-12T13:59:47-03:00" as the clock time written there (the document's own time zone).
QDateTime dataHoraDoXml(QStringView texto)
{
    // A ten-character value is a date alone (dEmi) and becomes midnight of that day.
    if (texto.size() == 10)
        return QDateTime(QDate::fromString(texto.toString(), Qt::ISODate), QTime(0, 0));
    // Only the first 19 characters are parsed, so the UTC offset is dropped and the clock time is
    // kept as written; an unparsable value gives an invalid QDateTime.
    return QDateTime::fromString(texto.left(19).toString(), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace

XmlDanfe lerXmlDanfe(const QByteArray& xml)
{
    XmlDanfe r;
    DadosPedidoDanfe& pedido = r.pedido;
    QString chaveDoId, chaveDoProtocolo, tpEvento, cStatEvento;
    const auto aoAbrir = [&](const QString& caminho, const QXmlStreamAttributes& atributos) {
        // Only the first infNFe's Id is taken; later ones are ignored.
        if (chaveDoId.isEmpty() && caminho.endsWith(QLatin1String("infNFe"))) {
            const QStringView id = atributos.value(QLatin1String("Id"));
            chaveDoId = (id.startsWith(QLatin1String("NFe")) ? id.mid(3) : id).toString();
        } else if (caminho.endsWith(QLatin1String("retEvento/infEvento"))) {
            // Each event starts with empty type and status, so a type from one event is never
            // combined with a status from another.
            tpEvento.clear();
            cStatEvento.clear();
        }
    };
    const auto aoLer = [&](const QString& caminho, QStringView t) {
        const auto em = [&caminho](const char* final) { return caminho.endsWith(QLatin1String(final)); };
        if (em("infNFe/ide/nNF"))
            pedido.numNota = t.toString();
        else if (em("infNFe/ide/serie"))
            pedido.serieNota = t.toString();
        else if (em("infNFe/ide/dhEmi") || em("infNFe/ide/dEmi"))
            pedido.emissao = dataHoraDoXml(t);
        else if (em("infNFe/total/ICMSTot/vNF"))
            pedido.valor = t.toDouble();
        else if (em("protNFe/infProt/chNFe"))
            chaveDoProtocolo = t.toString();
        else if (em("protNFe/infProt/nProt"))
            pedido.numProtocolo = t.toString();
        else if (em("protNFe/infProt/dhRecbto"))
            pedido.dataRecibo = dataHoraDoXml(t);
        else if (em("protNFe/infProt/cStat"))
            r.cancelada = r.cancelada || t == u"101" || t == u"151" || t == u"155";
        else if (em("retEvento/infEvento/tpEvento") || em("retEvento/infEvento/cStat")) {
            (em("tpEvento") ? tpEvento : cStatEvento) = t.toString();
            // Tested after either field is read, so the event is recognised whatever order
            // tpEvento and cStat come in.
            r.cancelada = r.cancelada
                          || (tpEvento == u"110111" && (cStatEvento == u"135" || cStatEvento == u"136" || cStatEvento == u"155"));
        }
        return true;
    };
    percorrerXml(xml, aoAbrir, aoLer);
    // The Id's key wins; the protocol's chNFe fills in only when infNFe has no Id.
    pedido.chaveNFe = chaveDoId.isEmpty() ? chaveDoProtocolo : chaveDoId;
    return r;
}

bool cancelamentoRegistradoNoArquivo(const QString& arquivo)
{
    QFile f(arquivo);
    // An unopenable file counts as not cancelled.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    try {
        // The read is capped at the XML document's maximum file size; other exceptions pass to the
        // caller.
        return lerXmlDanfe(lerComLimite(f, DocumentoXml::kTamanhoMaximoArquivo, arquivo)).cancelada;
    } catch (const ELeituraExcedida&) {
        return false;   // no NF-e: building its document refuses it with the reason
    }
}
