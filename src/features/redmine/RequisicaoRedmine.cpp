/*
 * Shared HTTP helpers for the tracker and the maker's services: building a request with the
 * configured timeouts, sending it, checking for a 2xx status and reading the body as a JSON
 * object. Refusals become ERequisicaoRedmine, whose message carries a shortened form of the
 * server's reply built by textoResposta. Bodies go through comoUtf8, which falls back to Win-1252
 * when the bytes are not valid UTF-8, both for error text and for JSON.
 */
#include "features/redmine/RequisicaoRedmine.h"

#include "platform/http/EnderecoServico.h"
#include "platform/http/SegredosUrl.h"
#include "platform/text/Win1252.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

ERequisicaoRedmine::ERequisicaoRedmine(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}

namespace {

// The whole body is decoded only to learn whether the decoder reports an error; valid UTF-8 passes
// through unchanged, anything else is reread as Windows-1252 and re-encoded as UTF-8.
QByteArray comoUtf8(const QByteArray& corpo)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(corpo);
    return utf8.hasError() ? fromWin1252(corpo).toUtf8() : corpo;
}

} // namespace

HttpRequest requisicaoLimitada(const ConfiguracaoRedmine& configuracao, const QString& base, const QString& caminho,
                               const QString& chaveIni)
{
    // Checked before building the address, so an unset service gives a message naming the ini key
    // instead of a request to an empty address.
    if (base.isEmpty())
        throw ERequisicaoRedmine(
            QStringLiteral("Endereço não configurado (Parametros.ini, [REDMINE] %1).").arg(chaveIni));
    HttpRequest r;
    r.url = enderecoServico(base, caminho);
    r.readTimeoutMs = configuracao.tempoLeituraMs;
    r.totalTimeoutMs = configuracao.tempoLimiteMs;
    return r;
}

QString textoResposta(const HttpRequest& requisicao, const HttpResponse& resposta)
{
    // An error page of thousands of lines does not fit a message box: its first lines say what happened.
    static const QRegularExpression blocos(QStringLiteral("<(script|style)\\b.*?</\\1\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
    QString corpo = QString::fromUtf8(comoUtf8(resposta.body));
    // Only bodies starting with a tag are treated as HTML: script and style blocks are dropped
    // whole, then every tag becomes a line break so the texts between tags land on separate lines.
    if (corpo.trimmed().startsWith(QLatin1Char('<')))
        corpo.remove(blocos).replace(marcas, QStringLiteral("\n"));
    QStringList linhas;
    // Keeps the first two non-blank lines, each with its whitespace runs squeezed and cut at 300
    // characters plus an ellipsis; they are joined with CR like the program's other messages.
    for (const QString& linha : corpo.split(QLatin1Char('\n'))) {
        const QString texto = linha.simplified();
        if (texto.isEmpty())
            continue;
        linhas << (texto.size() > 300 ? texto.left(300) + QChar(0x2026) : texto);
        if (linhas.size() == 2)
            break;
    }
    // The status goes first, so a 404 page reads "HTTP 404 " followed by its first lines; the
    // request's URL is passed along so the text loses the address's secrets.
    return semSegredosDaUrl(QStringLiteral("HTTP %1 %2").arg(QString::number(resposta.status), linhas.join(QLatin1Char('\r'))),
                            requisicao.url);
}

bool respostaAceita(const HttpResponse& resposta)
{
    return resposta.status >= 200 && resposta.status < 300;
}

QJsonObject objetoJson(const QByteArray& corpo)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(comoUtf8(corpo), &erro);
    // Throws a plain std::runtime_error, not ERequisicaoRedmine; a top-level JSON array or scalar
    // counts as invalid too.
    if (erro.error != QJsonParseError::NoError || !documento.isObject())
        throw std::runtime_error(QStringLiteral("Resposta inválida do servidor: %1")
                                     .arg(erro.error != QJsonParseError::NoError
                                              ? erro.errorString()
                                              : QStringLiteral("não é um objeto JSON"))
                                     .toStdString());
    return documento.object();
}

QJsonObject consultar(const HttpRequest& requisicao, const QString& oQue)
{
    const HttpResponse resposta = httpRequest(requisicao);
    // The status is checked before parsing, so a refused reply's body is never read as JSON.
    if (!respostaAceita(resposta))
        throw ERequisicaoRedmine(QStringLiteral("Erro na Requisição - ") + oQue + QLatin1Char('\r')
                                 + textoResposta(requisicao, resposta));
    return objetoJson(resposta.body);
}

QByteArray enviar(const HttpRequest& requisicao)
{
    const HttpResponse resposta = httpRequest(requisicao);
    if (!respostaAceita(resposta))
        throw ERequisicaoRedmine(QStringLiteral("Erro na Requisição.\r") + textoResposta(requisicao, resposta));
    return resposta.body;
}

// Percent-encodes everything but unreserved characters, so "&", "=" and blanks in a value cannot
// split the query string.
QString codificado(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}
