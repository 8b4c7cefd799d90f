/*
 * Decides the branch rules of screens and branch-code fields from the fields' texts and the user's
 * branch lists.
 */
#include "framework/Filiais.h"

bool filiaisPreenchidas(const QStringList& filiaisUsuario, const QStringList& textosCamposFilial)
{
    if (filiaisUsuario.isEmpty())
        return true;
    for (const QString& texto : textosCamposFilial) {
        const QString limpo = texto.trimmed();
        // A field holding only "0" counts as unfilled, like an empty one.
        if (!limpo.isEmpty() && limpo != QLatin1String("0"))
            return true;
    }
    return false;
}

SituacaoFilial situacaoFilial(const QString& texto, const QStringList& autorizadas)
{
    if (texto.trimmed().isEmpty() || autorizadas.isEmpty())
        return SituacaoFilial::Neutra;
    // The text is matched as typed, case and spaces included, so " 5" does not match "5".
    return autorizadas.contains(texto) ? SituacaoFilial::Autorizada : SituacaoFilial::Recusada;
}

int valorFilial(const QString& texto)
{
    bool ok = false;
    // Spaces around the number are removed first: " 12 " gives 12, while "12a" gives 0.
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}
