/*
 * Walks an XML document keeping its current path as one string that grows at each element start
 * and is cut back at each end.
 */
#include "reports/PercursoXml.h"

#include <QVector>
#include <QXmlStreamReader>

void percorrerXml(const QByteArray& xml,
                  const std::function<void(const QString&, const QXmlStreamAttributes&)>& aoAbrir,
                  const std::function<bool(const QString&, QStringView)>& aoLer)
{
    QXmlStreamReader leitor(xml);
    QString caminho;
    // Example: with "a/b" open, opening c stores 3 and makes "a/b/c"; its end truncates back to
    // "a/b".
    QVector<qsizetype> tamanhos;   // the path's length before each open element
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::StartElement:
            tamanhos.append(caminho.size());
            if (!caminho.isEmpty())
                caminho += u'/';
            caminho += leitor.name();
            // Either callback may be empty and is then skipped.
            if (aoAbrir)
                aoAbrir(caminho, leitor.attributes());
            break;
        case QXmlStreamReader::EndElement:
            caminho.truncate(tamanhos.takeLast());
            break;
        case QXmlStreamReader::Characters:
            if (!leitor.isWhitespace() && aoLer && !aoLer(caminho, leitor.text().trimmed()))
                return;
            break;
        default:
            break;
        }
    }
}
