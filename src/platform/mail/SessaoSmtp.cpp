#include "SessaoSmtp.h"

#include "platform/mail/MensagemMime.h"

#include <curl/curl.h>
#include <sys/socket.h>

struct SessaoSmtp::Curl
{
    explicit Curl(const QString& url) : transferencia(url) {}
    ~Curl() { curl_slist_free_all(destinatarios); }

    TransferenciaCurl transferencia;
    curl_slist* destinatarios = nullptr;
    // libcurl keeps the pointers it is given: the texts live here as long as the handle.
    QByteArray url, usuario, senha, certificados, remetente;
    FluxoMime* mensagem = nullptr;
    bool utf8 = false;
    // The message went out whole, and whether the server answered it since.
    bool fimEnviado = false, respondeu = false;
    // A message that failed half-way leaves the connection in a state nobody knows (the server may still be
    // checking the last one): it is cut, and the next message goes over a new connection.
    bool conexaoNova = false;
    void cortarConexao();

    // Hands the message to libcurl piece by piece.
    static size_t ler(char* destino, size_t tamanho, size_t quantidade, void* dados);
    // Watches the server's lines: the SMTPUTF8 extension of its EHLO answer, and any answer after the message's
    // end.
    static int observar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* usuario);
};

size_t SessaoSmtp::Curl::ler(char* destino, size_t tamanho, size_t quantidade, void* dados)
{
    auto* curl = static_cast<Curl*>(dados);
    try {
        const qint64 n = curl->mensagem->ler(destino, qint64(tamanho * quantidade));
        // The last piece went out: what is left is the server's answer to the final ".".
        if (n == 0) {
            curl->fimEnviado = true;
            curl->transferencia.aguardarRespostaFinal();
        }
        return size_t(n);
    } catch (const std::exception& e) {
        curl->transferencia.parar(QString::fromUtf8(e.what()));
        return CURL_READFUNC_ABORT;
    }
}

int SessaoSmtp::Curl::observar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* usuario)
{
    if (tipo == CURLINFO_HEADER_IN) {
        auto* curl = static_cast<Curl*>(usuario);
        if (curl->fimEnviado)
            curl->respondeu = true;
        const QByteArray linha = QByteArray(dados, qsizetype(tamanho)).trimmed().toUpper();
        if (linha == "250-SMTPUTF8" || linha == "250 SMTPUTF8")
            curl->utf8 = true;
    }
    return 0;
}

void SessaoSmtp::Curl::cortarConexao()
{
    // Cut at the socket: libcurl would otherwise say QUIT on it when the session ends and wait for a server that is
    // not answering.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(transferencia.handle(), CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK
        && socket != CURL_SOCKET_BAD)
        ::shutdown(socket, SHUT_RDWR);
    conexaoNova = true;
}

namespace {

QString endereco(const ConfigSmtp& config)
{
    return QStringLiteral("%1://%2:%3")
        .arg(config.tlsImplicito ? QStringLiteral("smtps") : QStringLiteral("smtp"), config.host,
             QString::number(config.porta));
}

} // namespace

SessaoSmtp::SessaoSmtp(ConfigSmtp config)
    : m_config(std::move(config)), m_curl(std::make_unique<Curl>(endereco(m_config)))
{
    m_curl->url = endereco(m_config).toUtf8();
    m_curl->usuario = m_config.usuario.toUtf8();
    m_curl->senha = m_config.senha.toUtf8();
    m_curl->certificados = m_config.certificados.toLocal8Bit();
}

SessaoSmtp::~SessaoSmtp() = default;

void SessaoSmtp::preparar()
{
    // No limit on the whole session: a long list of recipients takes its time, each exchange moving.
    m_curl->transferencia.preparar({m_config.tempoConexaoMs, m_config.tempoParadoS * 1000, 0,
                                    m_config.tempoRespostaFinalS * 1000, m_config.aoAguardar});
    CURL* h = m_curl->transferencia.handle();
    curl_easy_setopt(h, CURLOPT_URL, m_curl->url.constData());
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Curl::observar);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, m_curl.get());
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    if (m_config.autenticar) {
        curl_easy_setopt(h, CURLOPT_USERNAME, m_curl->usuario.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_curl->senha.constData());
    }
    if (!m_curl->certificados.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, m_curl->certificados.constData());
    if (m_curl->conexaoNova)
        curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    // libcurl's own limit on an answer (2 minutes) would cut the wait for the answer to the message's end short:
    // the limits of TransferenciaCurl end every wait before this one.
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_config.tempoRespostaFinalS + 60));
}

void SessaoSmtp::conectar()
{
    m_curl->utf8 = false;
    preparar();
    curl_easy_setopt(m_curl->transferencia.handle(), CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(m_curl->transferencia.handle(), CURLOPT_NOBODY, 1L);
    m_curl->transferencia.executar(m_config.senha);
}

bool SessaoSmtp::aceitaUtf8() const
{
    return m_curl->utf8;
}

void SessaoSmtp::enviar(const QString& remetente, const QString& destinatario, FluxoMime& mensagem)
{
    preparar();
    CURL* h = m_curl->transferencia.handle();
    m_curl->remetente = "<" + remetente.toUtf8() + ">";
    curl_slist_free_all(m_curl->destinatarios);
    m_curl->destinatarios = curl_slist_append(nullptr, ("<" + destinatario.toUtf8() + ">").constData());
    m_curl->mensagem = &mensagem;
    m_curl->fimEnviado = m_curl->respondeu = false;
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, m_curl->remetente.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, m_curl->destinatarios);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &Curl::ler);
    curl_easy_setopt(h, CURLOPT_READDATA, m_curl.get());
    try {
        m_curl->transferencia.executar(m_config.senha);
        m_curl->conexaoNova = false;
    } catch (const ErroRede& e) {
        m_curl->cortarConexao();
        if (m_curl->fimEnviado && !m_curl->respondeu)
            throw ENaoConfirmado(e.what());
        throw;
    }
}
