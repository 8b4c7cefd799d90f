/*
 * Walks the path one part at a time, keeping each part that exists as written and otherwise
 * scanning its folder for a name equal apart from letter case. The first part with no such match
 * ends the walk.
 */
#include "platform/paths/CaminhoSemCaixa.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString caminhoSemCaixa(const QString& caminho)
{
    // A path that exists as written costs one check and no folder listing.
    if (caminho.isEmpty() || QFileInfo::exists(caminho))
        return caminho;
    const QStringList partes = caminho.split(u'/');
    QString feito = partes.first();   // "" for an absolute path, else the first part of a relative one
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const QString& parte = partes[i];
        const QString exato = feito + u'/' + parte;
        if (parte.isEmpty() || parte == u"." || parte == u".." || QFileInfo::exists(exato)) {
            feito = exato;
            continue;
        }
        // An absolute path's first part is empty, so its folder is the root.
        const QDir pasta(feito.isEmpty() ? QStringLiteral("/") : feito);
        QString achado;
        for (const QString& nome : pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                   QDir::Name))
            if (nome.compare(parte, Qt::CaseInsensitive) == 0) {
                achado = nome;
                break;
            }
        if (achado.isEmpty())
            return (QStringList{feito} + partes.mid(i)).join(u'/');
        feito += u'/' + achado;
    }
    return feito;
}
