#include "platform/http/SegredosUrl.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

const QString Oculto = QStringLiteral("***");

// A query parameter whose value is a secret: its name is one of these, or ends in one after "_" or "-".
bool nomeSecreto(const QString& nome)
{
    static const QStringList nomes{QStringLiteral("key"),    QStringLiteral("apikey"),   QStringLiteral("token"),
                                   QStringLiteral("password"), QStringLiteral("passwd"), QStringLiteral("senha"),
                                   QStringLiteral("secret"), QStringLiteral("pwd"),      QStringLiteral("auth")};
    const QString n = QUrl::fromPercentEncoding(nome.toUtf8()).toLower();
    for (const QString& s : nomes)
        if (n == s || n.endsWith(QLatin1Char('_') + s) || n.endsWith(QLatin1Char('-') + s))
            return true;
    return false;
}

// "name=value" pairs of a query: name in group 1, value in group 2.
const QRegularExpression& parametro()
{
    static const QRegularExpression re(QStringLiteral("(?<=[?&;])([^=&?#;\\s]+)=([^&#;\\s]*)"));
    return re;
}

// The password of "scheme://user:password@host".
const QRegularExpression& senhaUsuario()
{
    static const QRegularExpression re(QStringLiteral("(?<=://)([^/:@\\s]*):([^/@\\s]*)(?=@)"));
    return re;
}

// Secret values of `url` worth looking for elsewhere: a very short one would hide ordinary characters.
QStringList segredos(const QString& url)
{
    QStringList lista;
    for (const QRegularExpressionMatch& m : parametro().globalMatch(url))
        if (nomeSecreto(m.captured(1)) && !m.captured(2).isEmpty())
            lista << m.captured(2);
    const QRegularExpressionMatch usuario = senhaUsuario().match(url);
    if (usuario.hasMatch() && !usuario.captured(2).isEmpty())
        lista << usuario.captured(2);
    QStringList comDecodificados = lista;
    for (const QString& s : lista)
        comDecodificados << QUrl::fromPercentEncoding(s.toUtf8());
    // Longest first, so a secret that holds another is hidden whole.
    std::sort(comDecodificados.begin(), comDecodificados.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    comDecodificados.removeDuplicates();
    comDecodificados.removeIf([](const QString& s) { return s.size() < 4; });
    return comDecodificados;
}

} // namespace

QString urlParaMensagem(const QString& url)
{
    return semSegredosDaUrl(url, url);
}

QString semSegredosDaUrl(QString texto, const QString& url)
{
    for (const QString& segredo : segredos(url))
        texto.replace(segredo, Oculto);
    // Secrets written in the text itself, in case it names another address than `url`.
    texto.replace(senhaUsuario(), QStringLiteral("\\1:") + Oculto);
    QString saida;
    qsizetype inicio = 0;
    for (const QRegularExpressionMatch& m : parametro().globalMatch(texto)) {
        if (!nomeSecreto(m.captured(1)) || m.captured(2).isEmpty())
            continue;
        saida += QStringView(texto).mid(inicio, m.capturedStart(2) - inicio);
        saida += Oculto;
        inicio = m.capturedEnd(2);
    }
    saida += QStringView(texto).mid(inicio);
    return saida;
}
