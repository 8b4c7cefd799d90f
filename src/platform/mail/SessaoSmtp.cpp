#include "SessaoSmtp.h"

#include "platform/http/TransferenciaCurl.h"

#include <curl/curl.h>
#include <algorithm>
#include <cstring>

struct SessaoSmtp::Curl
{
    explicit Curl(const QString& url) : transferencia(url) {}
    ~Curl() { curl_slist_free_all(destinatarios); }

    TransferenciaCurl transferencia;
    curl_slist* destinatarios = nullptr;
    // libcurl keeps the pointers it is given: the texts live here as long as the handle.
    QByteArray url, usuario, senha, certificados, remetente, mensagem;
    qsizetype enviado = 0;
    bool utf8 = false;

    // Hands the message to libcurl piece by piece.
    static size_t ler(char* destino, size_t tamanho, size_t quantidade, void* dados);
    // Watches the server's lines for the SMTPUTF8 extension of its EHLO answer.
    static int observar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* usuario);
};

size_t SessaoSmtp::Curl::ler(char* destino, size_t tamanho, size_t quantidade, void* dados)
{
    auto* curl = static_cast<Curl*>(dados);
    const size_t n = std::min<size_t>(tamanho * quantidade, size_t(curl->mensagem.size() - curl->enviado));
    std::memcpy(destino, curl->mensagem.constData() + curl->enviado, n);
    curl->enviado += qsizetype(n);
    return n;
}

int SessaoSmtp::Curl::observar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* usuario)
{
    if (tipo == CURLINFO_HEADER_IN) {
        const QByteArray linha = QByteArray(dados, qsizetype(tamanho)).trimmed().toUpper();
        if (linha == "250-SMTPUTF8" || linha == "250 SMTPUTF8")
            static_cast<Curl*>(usuario)->utf8 = true;
    }
    return 0;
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
    m_curl->transferencia.preparar({m_config.tempoConexaoMs, m_config.tempoParadoS * 1000, 0});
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

void SessaoSmtp::enviar(const QString& remetente, const QString& destinatario, const QByteArray& mensagem)
{
    preparar();
    CURL* h = m_curl->transferencia.handle();
    m_curl->remetente = "<" + remetente.toUtf8() + ">";
    curl_slist_free_all(m_curl->destinatarios);
    m_curl->destinatarios = curl_slist_append(nullptr, ("<" + destinatario.toUtf8() + ">").constData());
    m_curl->mensagem = mensagem;
    m_curl->enviado = 0;
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, m_curl->remetente.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, m_curl->destinatarios);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &Curl::ler);
    curl_easy_setopt(h, CURLOPT_READDATA, m_curl.get());
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(mensagem.size()));
    m_curl->transferencia.executar(m_config.senha);
}
