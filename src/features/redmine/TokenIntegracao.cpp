/*
 * Computes the daily token; MM and dd always give two zero-padded digits, so the fifth day adds 05
 * and the hashed text keeps a fixed layout.
 */
#include "features/redmine/TokenIntegracao.h"

#include <QCryptographicHash>

QString tokenIntegracao(const QDate& dia, const QString& finalidade, const QString& palavra)
{
    const QString texto = dia.toString(QStringLiteral("yyyy")) + finalidade + dia.toString(QStringLiteral("MM"))
                          + palavra + dia.toString(QStringLiteral("dd"));
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex());
}
