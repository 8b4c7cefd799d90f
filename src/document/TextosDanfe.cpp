/*
 * Text helpers that turn XML dates, access keys and freight codes into the forms printed on the
 * DANFE, working on character positions only.
 */
#include "document/TextosDanfe.h"

QString dataXml(const QString& texto)
{
    if (texto.size() != 10)
        return {};
    return texto.mid(8, 2) + u'/' + texto.mid(5, 2) + u'/' + texto.left(4);
}

QString dataHoraXml(const QString& texto)
{
    if (texto.size() < 12)
        return texto;
    // Date from the first 10 characters and time from characters 12-19, so "YYYY-MM-DDThh:mm"
    // keeps only hh:mm.
    return dataXml(texto.left(10)) + u' ' + texto.mid(11, 8);
}

QString dataHoraProtocolo(const QDateTime& recibo)
{
    // The platform's date-time zero, which an empty column reads as.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return (recibo.isValid() ? recibo : zero).toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

QString agrupaChave(const QString& chave)
{
    QString saida;
    // Room for one space per group of four.
    saida.reserve(chave.size() + chave.size() / 4);
    // The last group may be shorter: a 10-character text gives "abcd efgh ij".
    for (qsizetype i = 0; i < chave.size(); i += 4) {
        if (i > 0)
            saida += u' ';
        saida += QStringView(chave).mid(i, 4);
    }
    return saida;
}

QString formataChaveNFe(const QString& chave)
{
    if (chave.size() < 44)
        return chave;
    // Characters beyond the 44th are dropped.
    return agrupaChave(chave.left(44));
}

QString tipoFrete(const QString& modFrete)
{
    return modFrete == u"0" ? QStringLiteral("1") : QStringLiteral("2");
}

QString descricaoFrete(const QString& modFrete, const QString& tpNF)
{
    if (modFrete == u"0")
        return QStringLiteral("0 - Emitente");
    if (modFrete == u"1")
        return tpNF == u"0" ? QStringLiteral("1 - Remetente") : QStringLiteral("1 - Destinatario");
    if (modFrete == u"2")
        return QStringLiteral("2 - Terceiros");
    if (modFrete == u"3")
        return QStringLiteral("3 - Transp. Prop. por conta Remetente");
    if (modFrete == u"4")
        return QStringLiteral("4 - Transp. Prop. por conta Destinatário");
    if (modFrete == u"9")
        return QStringLiteral("9 - Sem Frete");
    // An unknown mode, empty included, is printed as read.
    return modFrete;
}
