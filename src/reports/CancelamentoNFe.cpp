/*
 * Reads an NF-e XML in one streaming pass with QXmlStreamReader, keeping a stack of the open
 * element names so that each piece of text can be matched by the end of its path. The type and
 * status of a retEvento/infEvento are collected while that element is open and judged when it
 * closes. A protNFe/infProt/cStat with a cancellation status answers at once. The file variant
 * only reads the file and hands its bytes to the same check.
 */
#include "reports/CancelamentoNFe.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

const QString kVariavelNFeCancelada = QStringLiteral("NFE_CANCELADA");

bool cancelamentoRegistrado(const QByteArray& xml)
{
    QXmlStreamReader leitor(xml);
    // Local names of the open elements, outermost first; the path text built from it matches
    // whatever wrappers surround the invoice.
    QStringList caminho;
    QString tpEvento, cStatEvento;
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::StartElement:
            caminho << leitor.name().toString();
            // Each event starts empty, so when a file holds several events one event's type is
            // never paired with another's status.
            if (leitor.name() == u"infEvento") {
                tpEvento.clear();
                cStatEvento.clear();
            }
            break;
        case QXmlStreamReader::EndElement:
            // The event counts only directly under retEvento (the element before the last on the
            // stack); this is checked before removeLast, while infEvento is still on the stack.
            if (leitor.name() == u"infEvento" && caminho.size() >= 2 && caminho[caminho.size() - 2] == u"retEvento"
                && tpEvento == u"110111"
                && (cStatEvento == u"135" || cStatEvento == u"136" || cStatEvento == u"155"))
                return true;
            caminho.removeLast();
            break;
        case QXmlStreamReader::Characters: {
            // Whitespace between elements trims to an empty text and matches nothing that decides
            // the result.
            const QString onde = caminho.join(u'/');
            const QString t = leitor.text().toString().trimmed();
            if (onde.endsWith(QLatin1String("retEvento/infEvento/tpEvento")))
                tpEvento = t;
            else if (onde.endsWith(QLatin1String("retEvento/infEvento/cStat")))
                cStatEvento = t;
            else if (onde.endsWith(QLatin1String("protNFe/infProt/cStat")) && (t == u"101" || t == u"151" || t == u"155"))
                return true;
            break;
        }
        default:
            break;
        }
    }
    // Malformed XML ends the loop through atEnd, so it gives false unless a match was found before
    // the error.
    return false;
}

bool cancelamentoRegistradoNoArquivo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) && cancelamentoRegistrado(f.readAll());
}
