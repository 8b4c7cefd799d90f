/*
 * Serves the panel over HTTP. escutar puts a ServidorTcpLimitado under the server, and
 * handleRequest runs each request through atender, which checks the method, then authorization,
 * then the path. missingHandler answers 404 when no path matches. Every answer goes through
 * responder, which writes the same restrictive headers and an exact Content-Length. The figures
 * come from resumoAtual, which keeps the last JSON, or its error, for a second.
 */
#include "painel/ServidorPainel.h"

#include "painel/ServidorTcpLimitado.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <exception>

namespace {

using Status = QHttpServerResponder::StatusCode;

constexpr const char* kTexto = "text/plain; charset=utf-8";

struct Recurso
{
    const char* caminho;
    const char* arquivo;
    const char* tipo;
};

// The only paths served besides /api/resumo, each mapped to a file of the program's Qt resources
// and its content type.
constexpr Recurso kRecursos[] = {
    {"/", ":/varnek/painel/painel.html", "text/html; charset=utf-8"},
    {"/painel.js", ":/varnek/painel/painel.js", "text/javascript; charset=utf-8"},
    {"/painel.css", ":/varnek/painel/painel.css", "text/css; charset=utf-8"},
};

QByteArray lerRecurso(const char* arquivo)
{
    QFile f(QString::fromLatin1(arquivo));
    // An unreadable resource yields an empty body, which atender still sends with 200.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares without stopping at the first difference, so the time taken tells nothing of the token.
bool iguais(const QByteArray& recebido, const QByteArray& token)
{
    // A size mismatch returns at once, so timing can show only the token's length. An empty token
    // never matches.
    if (recebido.size() != token.size() || token.isEmpty())
        return false;
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < token.size(); ++i)
        diferenca |= static_cast<unsigned char>(recebido[i] ^ token[i]);
    return diferenca == 0;
}

void responder(QHttpServerResponder resposta, bool cabeca, Status status, const QByteArray& tipo,
               const QByteArray& corpo, const QByteArray& autenticar = {})
{
    resposta.writeStatusLine(status);
    resposta.writeHeader("Content-Type", tipo);
    resposta.writeHeader("Cache-Control", "no-store");
    resposta.writeHeader("X-Content-Type-Options", "nosniff");
    resposta.writeHeader("X-Frame-Options", "DENY");
    resposta.writeHeader("Referrer-Policy", "no-referrer");
    // Only the program's own script and style run in the page, whatever a text from the database holds.
    resposta.writeHeader("Content-Security-Policy",
                         "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
                         "img-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
    if (!autenticar.isEmpty())
        resposta.writeHeader("WWW-Authenticate", autenticar);
    resposta.writeHeader("Content-Length", QByteArray::number(corpo.size()));
    // For HEAD, Content-Length still gives the full body's size while no body is written.
    resposta.writeBody(cabeca ? QByteArray() : corpo);
}

QByteArray erroJson(const QString& mensagem)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("erro"), mensagem}}).toJson(QJsonDocument::Compact);
}

} // namespace

ServidorPainel::ServidorPainel(std::function<QByteArray()> resumo, QByteArray token, QObject* parent)
    : QAbstractHttpServer(parent), m_resumo(std::move(resumo)), m_token(std::move(token))
{
}

quint16 ServidorPainel::escutar(const QHostAddress& endereco, quint16 porta)
{
    m_tcp = new ServidorTcpLimitado(this);
    if (!m_tcp->listen(endereco, porta))
        return 0;
    // The HTTP server is bound only after listen succeeds; on failure 0 is returned and nothing is
    // bound.
    bind(m_tcp);
    return m_tcp->serverPort();
}

bool ServidorPainel::autorizado(const QHttpServerRequest& request) const
{
    // Without a token every request is authorized.
    if (m_token.isEmpty())
        return true;
    const QByteArray valor = request.value("Authorization").trimmed();
    // The "Bearer " and "Basic " prefixes are matched case-sensitively. For Basic, the user name
    // before the first ':' is ignored: base64 of "u:abc" passes with token "abc".
    if (valor.startsWith("Bearer "))
        return iguais(valor.mid(7).trimmed(), m_token);
    if (valor.startsWith("Basic ")) {
        const QByteArray credenciais = QByteArray::fromBase64(valor.mid(6).trimmed());
        const qsizetype doisPontos = credenciais.indexOf(':');
        return doisPontos >= 0 && iguais(credenciais.mid(doisPontos + 1), m_token);
    }
    return false;
}

QByteArray ServidorPainel::resumoAtual(bool& falhou)
{
    // Within a second of the last computation, the kept body and failure flag are returned, so a
    // burst of requests costs one database read. Failures are kept too, so a failing database is
    // retried at most once a second.
    if (m_desdeUltimo.isValid() && m_desdeUltimo.elapsed() < 1000) {
        falhou = m_ultimoFalhou;
        return m_ultimoResumo;
    }
    try {
        m_ultimoResumo = m_resumo();
        m_ultimoFalhou = false;
    } catch (const std::exception& e) {
        // Only std::exception is caught. Its message goes into a JSON error body, which atender
        // sends with 503.
        m_ultimoResumo = erroJson(
            QStringLiteral("Os números do dia não puderam ser lidos: %1").arg(QString::fromUtf8(e.what())));
        m_ultimoFalhou = true;
    }
    // The timer restarts after the computation, so the second counts from its end.
    m_desdeUltimo.start();
    falhou = m_ultimoFalhou;
    return m_ultimoResumo;
}

bool ServidorPainel::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // atender returns false only for a GET or HEAD with a path it does not serve. The Connection
    // check runs after the answer is written.
    if (!atender(request, socket))
        missingHandler(request, socket);
    // A client that says it sends nothing more gets its answer and the end of the connection, once the answer is out.
    if (request.value("Connection").trimmed().compare("close", Qt::CaseInsensitive) == 0)
        socket->disconnectFromHost();
    // True in every case, since missingHandler has already answered an unmatched path.
    return true;
}

bool ServidorPainel::atender(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const auto metodo = request.method();
    const bool cabeca = metodo == QHttpServerRequest::Method::Head;
    // The method is checked before authorization, so a POST gets 405 even without the token.
    if (metodo != QHttpServerRequest::Method::Get && metodo != QHttpServerRequest::Method::Head) {
        responder(makeResponder(request, socket), cabeca, Status::MethodNotAllowed, kTexto, "Somente leitura.\n");
        return true;
    }
    // The Basic challenge makes a browser ask for the password; any user name will do.
    if (!autorizado(request)) {
        responder(makeResponder(request, socket), cabeca, Status::Unauthorized, kTexto,
                  "Informe a senha do painel (Parametros.ini, [PAINEL] TOKEN).\n",
                  "Basic realm=\"Painel Varnek\", charset=\"UTF-8\"");
        return true;
    }
    // Only the path is compared: "/api/resumo?x=1" is the same resource.
    const QString caminho = request.url().path();
    if (caminho == QLatin1String("/api/resumo")) {
        bool falhou = false;
        const QByteArray corpo = resumoAtual(falhou);
        // A failed computation still returns its error JSON, with 503.
        responder(makeResponder(request, socket), cabeca, falhou ? Status::ServiceUnavailable : Status::Ok,
                  "application/json; charset=utf-8", corpo);
        return true;
    }
    for (const Recurso& r : kRecursos) {
        if (caminho == QLatin1String(r.caminho)) {
            responder(makeResponder(request, socket), cabeca, Status::Ok, r.tipo, lerRecurso(r.arquivo));
            return true;
        }
    }
    return false;
}

void ServidorPainel::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    responder(makeResponder(request, socket), request.method() == QHttpServerRequest::Method::Head, Status::NotFound,
              kTexto, "Não encontrado.\n");
}
