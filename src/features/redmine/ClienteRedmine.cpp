/*
 * Turns calls into requests on the tracker's REST interface, and its JSON replies into the small
 * structs of ClienteRedmine.h. Each request starts from semChave, which gives the base address
 * plus a path, and gets the key header from comChave. A login is the exception: it sends user and
 * password instead. Lookups go through consultarRedmine, while creation and update go through
 * enviar. Login, upload and download call httpRequest themselves, test respostaAceita and throw
 * ERequisicaoRedmine with textoResposta. A field missing from a reply comes back as 0 or an empty
 * string, the defaults of QJsonValue::toInt and toString.
 */
#include "features/redmine/ClienteRedmine.h"

#include "features/redmine/RequisicaoRedmine.h"

#include "platform/http/SegredosUrl.h"
#include "platform/io/LeituraLimitada.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

const QByteArray TipoJson = "application/json";

// Each element becomes an id and name pair. An element without "id" gives 0, and one without
// "name" gives an empty name.
QList<ItemRedmine> itens(const QJsonArray& lista)
{
    QList<ItemRedmine> r;
    for (const QJsonValue& v : lista)
        r.append(ItemRedmine{v[QLatin1String("id")].toInt(), v[QLatin1String("name")].toString()});
    return r;
}

} // namespace

ClienteRedmine::ClienteRedmine(const ConfiguracaoRedmine& configuracao, const QString& chave)
    : m_configuracao(configuracao), m_chave(chave)
{
}

// The address is the configured tracker base followed by `caminho`; no key header is added here.
HttpRequest ClienteRedmine::semChave(const QString& caminho) const
{
    return requisicaoLimitada(m_configuracao, m_configuracao.urlRedmine, caminho, QStringLiteral("URL"));
}

void ClienteRedmine::comChave(HttpRequest& requisicao) const
{
    // In a header, the key reaches no server log, proxy log or browser history as an address would.
    if (!m_chave.isEmpty())
        requisicao.headers.append({QByteArray("X-Redmine-API-Key"), m_chave.toUtf8()});
}

// The request is built first and the header appended after, so every call made through here
// carries the key when one is set.
HttpRequest ClienteRedmine::requisicao(const QString& caminho) const
{
    HttpRequest r = semChave(caminho);
    comChave(r);
    return r;
}

QJsonObject ClienteRedmine::consultarRedmine(const QString& caminho, const QString& oQue) const
{
    return consultar(requisicao(caminho), oQue);
}

UsuarioRedmine ClienteRedmine::usuarioAtual() const
{
    // Of the included data only the memberships are read: each one's project id is collected, and
    // a membership without a project gives 0.
    const QJsonObject usuario = consultarRedmine(QStringLiteral("users/current.json?include=memberships,groups"),
                                                 QStringLiteral("Usuários"))[QLatin1String("user")]
                                    .toObject();
    UsuarioRedmine r{usuario[QLatin1String("id")].toInt(), {}};
    for (const QJsonValue& m : usuario[QLatin1String("memberships")].toArray())
        r.projetos.append(m[QLatin1String("project")][QLatin1String("id")].toInt());
    return r;
}

LoginRedmine ClienteRedmine::login(const QString& usuario, const QString& senha) const
{
    // The tracker takes a key before a password: a login sends none.
    HttpRequest r = semChave(QStringLiteral("users/current.json"));
    // HTTP Basic takes "usuario:senha" in UTF-8, base64-encoded; for user "ana" and password "x"
    // the header value is "Basic YW5hOng=".
    r.headers.append(
        {QByteArray("Authorization"), QByteArray("Basic " + (usuario + QLatin1Char(':') + senha).toUtf8().toBase64())});
    r.headers.append({QByteArray("Content-Type"), QByteArray("application/json;charset=utf-8")});
    const HttpResponse resposta = httpRequest(r);
    if (!respostaAceita(resposta))
        throw ERequisicaoRedmine(QStringLiteral("Usuário e/ou Senha Inválidos.\r") + textoResposta(r, resposta));
    const QJsonObject u = objetoJson(resposta.body)[QLatin1String("user")].toObject();
    // The returned api_key is the key a caller can later pass to definirChave. Absent fields give
    // id 0 and an empty key.
    return {u[QLatin1String("id")].toInt(), u[QLatin1String("api_key")].toString()};
}

QList<ProjetoRedmine> ClienteRedmine::projetos() const
{
    QList<ProjetoRedmine> r;
    // Only this one page of at most 100 projects is asked for; no further page is requested.
    const QJsonObject resposta = consultarRedmine(QStringLiteral("projects.json?limit=100"),
                                                  QStringLiteral("Projetos"));
    // A top-level project has no "parent" object, so its pai is 0.
    for (const QJsonValue& p : resposta[QLatin1String("projects")].toArray())
        r.append(ProjetoRedmine{p[QLatin1String("id")].toInt(), p[QLatin1String("name")].toString(),
                  p[QLatin1String("parent")][QLatin1String("id")].toInt()});
    return r;
}

QList<ItemRedmine> ClienteRedmine::prioridades() const
{
    return itens(consultarRedmine(QStringLiteral("enumerations/issue_priorities.json?limit=100"),
                                  QStringLiteral("Prioridades"))[QLatin1String("issue_priorities")]
                     .toArray());
}

QList<ItemRedmine> ClienteRedmine::membrosProjeto(int projeto) const
{
    QList<ItemRedmine> r;
    const QJsonObject resposta =
        consultarRedmine(QStringLiteral("projects/%1/memberships.json?limit=100").arg(projeto),
                         QStringLiteral("Usuários do Projeto"));
    // An entry without a "user" object is skipped, so only user members are listed.
    for (const QJsonValue& m : resposta[QLatin1String("memberships")].toArray()) {
        const QJsonValue usuario = m[QLatin1String("user")];
        if (usuario.isObject())
            r.append(ItemRedmine{usuario[QLatin1String("id")].toInt(), usuario[QLatin1String("name")].toString()});
    }
    return r;
}

QList<ItemRedmine> ClienteRedmine::tiposProjeto(int projeto) const
{
    // The trackers come inside the "project" object because of include=trackers; a reply without
    // them gives an empty list.
    return itens(consultarRedmine(QStringLiteral("projects/%1.json?include=trackers&limit=100").arg(projeto),
                                  QStringLiteral("Tipos do Projeto"))[QLatin1String("project")]
                                                                      [QLatin1String("trackers")]
                     .toArray());
}

QString ClienteRedmine::enviarArquivo(const QString& caminho, const QString& nome) const
{
    const QFileInfo info(caminho);
    // These checks come before any request: a missing, unreadable or oversized file throws without
    // touching the network.
    if (!info.isFile() || !info.isReadable())
        throw ERequisicaoRedmine(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    // The limit is inclusive: exactly 104857600 bytes passes, and one byte more is refused.
    if (info.size() > MaiorArquivoRedmine)
        throw ERequisicaoRedmine(QStringLiteral("O arquivo %1 passa de %2, o limite de um anexo do ticket.")
                                     .arg(caminho, textoTamanho(MaiorArquivoRedmine)));
    // The attachment's name travels encoded in the query, the key in a header, and the file's
    // bytes as the body.
    HttpRequest r = requisicao(QStringLiteral("uploads.json?filename=") + codificado(nome));
    r.method = "POST";
    // Read as it is sent: the file never sits in memory whole.
    r.bodyFile = caminho;
    r.headers.append({QByteArray("Content-Type"), QByteArray("application/octet-stream")});
    const HttpResponse resposta = httpRequest(r);
    if (!respostaAceita(resposta))
        throw ERequisicaoRedmine(QStringLiteral("Erro ao gerar Token do arquivo ") + nome + QLatin1Char('\r')
                                 + textoResposta(r, resposta));
    // The token is what jsonIssue or jsonAnexoTicket later send to tie the upload to an issue. It
    // is an empty string if the reply lacks it.
    return objetoJson(resposta.body)[QLatin1String("upload")][QLatin1String("token")].toString();
}

IssueCriada ClienteRedmine::criarIssue(const QJsonObject& issue) const
{
    HttpRequest r = requisicao(QStringLiteral("issues.json"));
    r.method = "POST";
    // The fields are wrapped as {"issue": {...}} in compact JSON.
    r.body = QJsonDocument(QJsonObject{{QStringLiteral("issue"), issue}}).toJson(QJsonDocument::Compact);
    r.headers.append({QByteArray("Content-Type"), QByteArray(TipoJson)});
    const QJsonObject criada = objetoJson(enviar(r))[QLatin1String("issue")].toObject();
    // The reply's id and tracker name are what EnvioRedmine::enviar reports as "<tipo> #<id>".
    return {criada[QLatin1String("id")].toInt(), criada[QLatin1String("tracker")][QLatin1String("name")].toString()};
}

QList<int> ClienteRedmine::pesquisarTickets(const QList<QPair<QString, QString>>& filtros) const
{
    QStringList parametros;
    // Only the values are encoded; names go as given, in list order. An empty list leaves the path
    // as "issues.json?".
    for (const auto& [nome, valor] : filtros)
        parametros << nome + QLatin1Char('=') + codificado(valor);
    const QString consulta = QStringLiteral("issues.json?") + parametros.join(QLatin1Char('&'));
    QList<int> r;
    const QJsonObject resposta = consultarRedmine(consulta, QStringLiteral("Pesquisa Tickets"));
    for (const QJsonValue& i : resposta[QLatin1String("issues")].toArray())
        r.append(i[QLatin1String("id")].toInt());
    return r;
}

QJsonObject ClienteRedmine::ticket(int numero) const
{
    // The "issue" object carries the journals and attachments named in the query; a reply without
    // it gives an empty object.
    return consultarRedmine(QStringLiteral("issues/%1.json?include=journals,attachments").arg(numero),
                            QStringLiteral("Pesquisa Ticket \"%1\"").arg(numero))[QLatin1String("issue")]
        .toObject();
}

void ClienteRedmine::atualizarIssue(int numero, const QJsonObject& issue) const
{
    HttpRequest r = requisicao(QStringLiteral("issues/%1.json").arg(numero));
    // Same envelope as criarIssue, sent with PUT; the reply body is not read.
    r.method = "PUT";
    r.body = QJsonDocument(QJsonObject{{QStringLiteral("issue"), issue}}).toJson(QJsonDocument::Compact);
    r.headers.append({QByteArray("Content-Type"), QByteArray(TipoJson)});
    enviar(r);
}

void ClienteRedmine::baixar(const QString& conteudo, QIODevice& destino) const
{
    // The key goes only to the tracker itself: an attachment address of another server gets no request.
    const QUrl endereco(conteudo), tracker(m_configuracao.urlRedmine);
    if (!endereco.isValid() || endereco.scheme() != tracker.scheme() || endereco.host() != tracker.host()
        || endereco.port(-1) != tracker.port(-1))
        throw ERequisicaoRedmine(
            QStringLiteral("O anexo não está no servidor de tickets configurado (%1): %2")
                .arg(urlParaMensagem(m_configuracao.urlRedmine), urlParaMensagem(conteudo)));
    // Built like the other requests but with an empty path, then given the attachment's full
    // address. The key is added only here, after the check above passed.
    HttpRequest r = semChave({});
    r.url = conteudo;
    comChave(r);
    // The body goes into `destino`, capped at MaiorArquivoRedmine bytes.
    r.responseTo = &destino;
    r.maxResponseBytes = MaiorArquivoRedmine;
    const HttpResponse resposta = httpRequest(r);
    if (!respostaAceita(resposta))
        throw ERequisicaoRedmine(QStringLiteral("Erro no download do anexo.\r") + textoResposta(r, resposta));
}
