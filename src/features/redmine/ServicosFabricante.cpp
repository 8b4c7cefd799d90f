/*
 * Calls the maker's integration service and e-mail service. Integration requests are built by
 * integracao, which adds a Token header computed from the date given at construction; e-mail
 * requests go through servicoEmail, which reads success and message from the JSON answer. Every
 * request starts from requisicaoLimitada, so an unset address or a refused reply throws
 * ERequisicaoRedmine.
 */
#include "features/redmine/ServicosFabricante.h"

#include "features/redmine/RequisicaoRedmine.h"
#include "features/redmine/TokenIntegracao.h"

#include <QJsonArray>

namespace {

const QString SenhaUsuarioRedmine = QStringLiteral("pomvarelquiz");
const QString CaminhoUsuarios = QStringLiteral("integracao/index.php/redmine/usuario");

} // namespace

ServicosFabricante::ServicosFabricante(const ConfiguracaoRedmine& configuracao, const QDate& hoje)
    : m_configuracao(configuracao), m_hoje(hoje)
{
}

HttpRequest ServicosFabricante::integracao(const QString& caminho) const
{
    // The token is computed per request from m_hoje, so an object kept past midnight still uses
    // the date it was built with.
    HttpRequest r =
        requisicaoLimitada(m_configuracao, m_configuracao.urlIntegracao, caminho, QStringLiteral("URL_INTEGRACAO"));
    r.headers.append({QByteArray("Token"),
                      tokenIntegracao(m_hoje, QStringLiteral("integracao"), m_configuracao.palavraToken).toLatin1()});
    return r;
}

QList<ItemRedmine> ServicosFabricante::usuarios() const
{
    QList<ItemRedmine> r;
    const QJsonObject resposta = consultar(integracao(CaminhoUsuarios + QStringLiteral("/listar")),
                                           QStringLiteral("Usuários"));
    // A missing "users" array gives an empty list; a missing name part leaves a stray blank in
    // "first last".
    for (const QJsonValue& u : resposta[QLatin1String("users")].toArray())
        r.append(ItemRedmine{u[QLatin1String("id")].toInt(), u[QLatin1String("firstname")].toString()
                                                                  + QLatin1Char(' ')
                                                                  + u[QLatin1String("lastname")].toString()});
    return r;
}

int ServicosFabricante::usuarioPorEmail(const QString& email) const
{
    const QJsonObject resposta =
        consultar(integracao(CaminhoUsuarios + QStringLiteral("/listar?name=") + codificado(email)),
                  QStringLiteral("Pesquisa Usuário"));
    const QJsonArray usuarios = resposta[QLatin1String("users")].toArray();
    // Zero or several matches both give 0; a single match must still equal the e-mail exactly as
    // login or mail, so a near match is rejected.
    if (usuarios.size() != 1)
        return 0;
    const QJsonValue u = usuarios.first();
    const bool mesmo = u[QLatin1String("login")].toString() == email || u[QLatin1String("mail")].toString() == email;
    return mesmo ? u[QLatin1String("id")].toInt() : 0;
}

void ServicosFabricante::cadastrarUsuario(const QString& nome, const QString& sobrenome, const QString& email) const
{
    HttpRequest r = integracao(CaminhoUsuarios);
    r.method = "POST";
    r.headers.append({QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")});
    // The e-mail fills both email and usuario (%3 twice), making it the login; every value is
    // percent-encoded, which keeps the body within Latin-1 for toLatin1.
    r.body = QStringLiteral("nome=%1&sobrenome=%2&email=%3&usuario=%3&senha=%4")
                 .arg(codificado(nome), codificado(sobrenome), codificado(email), codificado(SenhaUsuarioRedmine))
                 .toLatin1();
    // The reply body is ignored; only a refusal, thrown by enviar, is reported.
    enviar(r);
}

RespostaEmail ServicosFabricante::servicoEmail(const QString& caminho, const QString& oQue) const
{
    const QJsonObject resposta = consultar(
        requisicaoLimitada(m_configuracao, m_configuracao.urlEmail, caminho, QStringLiteral("URL_EMAIL")), oQue);
    // Missing fields read as false and empty text, so an unexpected answer counts as a failure
    // without a message.
    return {resposta[QLatin1String("success")].toBool(), resposta[QLatin1String("message")].toString()};
}

RespostaEmail ServicosFabricante::solicitarCodigo(const QString& email, const QString& nomeCompleto) const
{
    // Only the code request carries a token, computed from the e-mail instead of the fixed
    // "integracao" word of the integration header.
    return servicoEmail(QStringLiteral("mail/index.php/email/solicitar/codigo?email=%1&nome=%2&token=%3")
                            .arg(codificado(email), codificado(nomeCompleto),
                                 tokenIntegracao(m_hoje, email, m_configuracao.palavraToken)),
                        QStringLiteral("Validação Email"));
}

RespostaEmail ServicosFabricante::validarCodigo(const QString& email, const QString& codigo) const
{
    // Sent without a token, unlike solicitarCodigo.
    return servicoEmail(QStringLiteral("mail/index.php/email/validar/codigo?email=%1&codigo=%2")
                            .arg(codificado(email), codificado(codigo)),
                        QStringLiteral("Validar Código Ativação"));
}
