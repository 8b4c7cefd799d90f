#include "SessaoSmtp.h"

#include <curl/curl.h>
#include <algorithm>
#include <cstring>
#include <stdexcept>

struct SessaoSmtp::Curl
{
    CURL* handle = curl_easy_init();
    curl_slist* destinatarios = nullptr;
    char erro[CURL_ERROR_SIZE] = {};
    // libcurl keeps the pointers it is given: the texts live here as long as the handle.
    QByteArray url, usuario, senha, certificados, remetente, mensagem;
    qsizetype enviado = 0;

    // Hands the message to libcurl piece by piece.
    static size_t ler(char* destino, size_t tamanho, size_t quantidade, void* dados);

    ~Curl()
    {
        curl_slist_free_all(destinatarios);
        curl_easy_cleanup(handle);
    }
};

size_t SessaoSmtp::Curl::ler(char* destino, size_t tamanho, size_t quantidade, void* dados)
{
    auto* curl = static_cast<Curl*>(dados);
    const size_t n = std::min<size_t>(tamanho * quantidade, size_t(curl->mensagem.size() - curl->enviado));
    std::memcpy(destino, curl->mensagem.constData() + curl->enviado, n);
    curl->enviado += qsizetype(n);
    return n;
}

SessaoSmtp::SessaoSmtp(ConfigSmtp config) : m_config(std::move(config)), m_curl(std::make_unique<Curl>())
{
    if (!m_curl->handle)
        throw std::runtime_error("Não foi possível iniciar a biblioteca de rede.");
    m_curl->url = QStringLiteral("%1://%2:%3")
                      .arg(m_config.tlsImplicito ? QStringLiteral("smtps") : QStringLiteral("smtp"), m_config.host)
                      .arg(m_config.porta)
                      .toUtf8();
    m_curl->usuario = m_config.usuario.toUtf8();
    m_curl->senha = m_config.senha.toUtf8();
    m_curl->certificados = m_config.certificados.toLocal8Bit();
}

SessaoSmtp::~SessaoSmtp() = default;

void SessaoSmtp::preparar()
{
    CURL* h = m_curl->handle;
    curl_easy_reset(h); // keeps the open connection
    curl_easy_setopt(h, CURLOPT_URL, m_curl->url.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_curl->erro);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(m_config.tempoConexaoMs));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(m_config.tempoParadoS));
    if (m_config.autenticar) {
        curl_easy_setopt(h, CURLOPT_USERNAME, m_curl->usuario.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_curl->senha.constData());
    }
    if (!m_curl->certificados.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, m_curl->certificados.constData());
    m_curl->erro[0] = 0;
}

void SessaoSmtp::executar()
{
    const CURLcode codigo = curl_easy_perform(m_curl->handle);
    if (codigo == CURLE_OK)
        return;
    QString texto = QString::fromUtf8(m_curl->erro).trimmed();
    if (texto.isEmpty())
        texto = QString::fromUtf8(curl_easy_strerror(codigo));
    throw std::runtime_error(texto.toStdString());
}

void SessaoSmtp::conectar()
{
    preparar();
    curl_easy_setopt(m_curl->handle, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(m_curl->handle, CURLOPT_NOBODY, 1L);
    executar();
}

void SessaoSmtp::enviar(const QString& remetente, const QString& destinatario, const QByteArray& mensagem)
{
    preparar();
    CURL* h = m_curl->handle;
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
    executar();
}
