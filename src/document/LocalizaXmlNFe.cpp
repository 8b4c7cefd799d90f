#include "document/LocalizaXmlNFe.h"

#include "platform/paths/CaminhoSemCaixa.h"

#include <QDir>
#include <QFileInfo>

QString caminhoBaseXmlNFe(const QString& dirNFe, const QDateTime& emissao, const QString& chaveNFe)
{
    // An empty issue date is the calendar's zero, December 1899.
    const QDate data = emissao.isValid() ? emissao.date() : QDate(1899, 12, 30);
    // The stored folder is used as it is: a trailing separator only doubles the separator.
    return dirNFe + u'/' + data.toString(QStringLiteral("yyyyMM")) + u'/' + chaveNFe;
}

QStringList candidatosXmlNFe(const QString& base)
{
    return {base + QStringLiteral("-nfe.xml"), base + QStringLiteral("-nfeProc.xml"),
            base + QStringLiteral("-NFe-protocolo.xml")};
}

QString localizaXmlNFe(const QString& base)
{
    const QFileInfo informada(base);
    const QStringList candidatos = candidatosXmlNFe(caminhoSemCaixa(QDir::cleanPath(informada.path())) + u'/' + informada.fileName());
    QStringList presentes;   // the month folder's files, read once when an exact name is missing
    bool listado = false;
    for (const QString& candidato : candidatos) {
        const QFileInfo info(candidato);
        if (info.isFile())
            return candidato;
        if (!listado) {
            presentes = info.dir().entryList(QDir::Files);
            listado = true;
        }
        for (const QString& nome : presentes)
            if (nome.compare(info.fileName(), Qt::CaseInsensitive) == 0)
                return info.dir().filePath(nome);
    }
    return {};
}
