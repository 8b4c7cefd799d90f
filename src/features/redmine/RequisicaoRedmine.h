#pragma once
#include "features/redmine/ConfiguracaoRedmine.h"
#include "platform/http/HttpClient.h"

#include <QJsonObject>
#include <QString>

#include <stdexcept>

// A request the tracker or one of the maker's services refused; the message is the operator's text.
class ERequisicaoRedmine : public std::runtime_error
{
public:
    explicit ERequisicaoRedmine(const QString& mensagem);
    QString message() const { return QString::fromStdString(what()); }
};

// A request to `base` + `caminho` within the configured time limits; an empty base throws the message naming the
// configuration key `chaveIni`.
HttpRequest requisicaoLimitada(const ConfiguracaoRedmine& configuracao, const QString& base, const QString& caminho,
                               const QString& chaveIni);

// The reply text of a refused request: its status and the first two lines of what the server said (an HTML page
// read as its text), without the secrets of the request's address.
QString textoResposta(const HttpRequest& requisicao, const HttpResponse& resposta);

// Whether the answer accepts the request: every 2xx status, "201 Created" included.
bool respostaAceita(const HttpResponse& resposta);

// The answer's JSON object, its texts read as UTF-8 (an answer that is not valid UTF-8 is taken byte for byte as
// the station's 8-bit text). An answer that is not JSON throws std::runtime_error with the reader's message.
QJsonObject objetoJson(const QByteArray& corpo);

// Sends a query; a refused one throws "Erro na Requisição - " + oQue + CR + the reply text.
QJsonObject consultar(const HttpRequest& requisicao, const QString& oQue);

// Sends a POST or PUT and returns the answer's body; a refused one throws "Erro na Requisição." + CR + the reply
// text.
QByteArray enviar(const HttpRequest& requisicao);

// A query parameter's value encoded for a URL.
QString codificado(const QString& valor);
