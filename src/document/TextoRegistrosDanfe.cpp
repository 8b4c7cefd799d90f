/*
 * Serialises the DANFE header record and its two nested lists as NAME=value lines, escaping each
 * value with umaLinha. The header record comes first, then each ITENS record, then each
 * DADOS_ADICIONAIS record.
 */
#include "document/TextoRegistrosDanfe.h"

#include "platform/dataset/RecordSet.h"

namespace {

QString umaLinha(const QString& valor)
{
    // Fast path: a value with no backslash or line break is returned unchanged; otherwise a\b
    // becomes a\\b.
    if (!valor.contains(u'\\') && !valor.contains(u'\n') && !valor.contains(u'\r'))
        return valor;
    QString r;
    r.reserve(valor.size() + 8);
    for (const QChar c : valor) {
        if (c == u'\\')
            r += QLatin1String("\\\\");
        else if (c == u'\n')
            r += QLatin1String("\\n");
        else if (c == u'\r')
            r += QLatin1String("\\r");
        else
            r += c;
    }
    return r;
}

void escreveRegistro(RecordSet& registros, const QString& prefixo, QString& texto)
{
    // Nested-list fields are skipped here and written by escreveLista instead.
    for (const FieldDef& campo : registros.fieldDefs())
        if (campo.type != FieldType::DataSet)
            texto += prefixo + campo.name + u'=' + umaLinha(registros.asString(campo.name)) + u'\n';
}

void escreveLista(RecordSet& lista, const QString& nome, QString& texto)
{
    int n = 0;
    // Walks the list from first to eof, so the list's cursor is left at its end.
    for (lista.first(); !lista.eof(); lista.next())
        escreveRegistro(lista, QStringLiteral("%1[%2].").arg(nome).arg(++n), texto);
}

} // namespace

QString textoRegistrosDanfe(RecordSet& cdsDados)
{
    QString texto;
    escreveRegistro(cdsDados, QString(), texto);
    escreveLista(*cdsDados.nested(QStringLiteral("ITENS")), QStringLiteral("ITENS"), texto);
    escreveLista(*cdsDados.nested(QStringLiteral("DADOS_ADICIONAIS")), QStringLiteral("DADOS_ADICIONAIS"), texto);
    return texto;
}
