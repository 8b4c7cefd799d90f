/*
 * Reads the order values of a DANFE in one pass over its XML, keeping a stack of open element
 * names and matching each text against path endings. The same paths are therefore found whether
 * the root is nfeProc or NFe.
 */
#include "reports/PedidoDoXml.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace {

// "2025-05-12T13:59:47-03:00" as the clock time written there (the document's own time zone).
QDateTime dataHoraDoXml(const QString& texto)
{
    // A date-only value (10 characters) becomes that day at midnight; longer ones keep their first
    // 19 characters, so the offset is dropped without converting the clock time.
    if (texto.size() == 10)
        return QDateTime(QDate::fromString(texto, Qt::ISODate), QTime(0, 0));
    return QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace

DadosPedidoDanfe pedidoDoXml(const QByteArray& xml)
{
    DadosPedidoDanfe pedido;
    QString chaveDoId, chaveDoProtocolo;
    QStringList caminho;
    const auto em = [&caminho](const char* final) { return caminho.join(u'/').endsWith(QLatin1String(final)); };

    QXmlStreamReader leitor(xml);
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::StartElement:
            caminho << leitor.name().toString();
            // Only the first infNFe whose Id is not empty sets the key.
            if (leitor.name() == u"infNFe" && chaveDoId.isEmpty()) {
                const QString id = leitor.attributes().value(QLatin1String("Id")).toString();
                chaveDoId = id.startsWith(QLatin1String("NFe")) ? id.mid(3) : id;
            }
            break;
        case QXmlStreamReader::EndElement:
            caminho.removeLast();
            break;
        case QXmlStreamReader::Characters: {
            // Blank text between elements is skipped, so it never overwrites a value.
            if (leitor.isWhitespace())
                break;
            const QString t = leitor.text().toString().trimmed();
            // The first matching ending wins; a vNF text that is not a number gives a value of 0.
            if (em("infNFe/ide/nNF"))
                pedido.numNota = t;
            else if (em("infNFe/ide/serie"))
                pedido.serieNota = t;
            else if (em("infNFe/ide/dhEmi") || em("infNFe/ide/dEmi"))
                pedido.emissao = dataHoraDoXml(t);
            else if (em("infNFe/total/ICMSTot/vNF"))
                pedido.valor = t.toDouble();
            else if (em("protNFe/infProt/chNFe"))
                chaveDoProtocolo = t;
            else if (em("protNFe/infProt/nProt"))
                pedido.numProtocolo = t;
            else if (em("protNFe/infProt/dhRecbto"))
                pedido.dataRecibo = dataHoraDoXml(t);
            break;
        }
        default:
            break;
        }
    }
    // The Id key wins; the protocol's chNFe is used only when no Id was read.
    pedido.chaveNFe = chaveDoId.isEmpty() ? chaveDoProtocolo : chaveDoId;
    return pedido;
}
