#include "platform/http/TransferenciaCurl.h"

#include "platform/http/SegredosUrl.h"
#include "platform/runtime/Encerramento.h"

#include <curl/curl.h>

#include <chrono>

namespace {
using Relogio = std::chrono::steady_clock;
}

struct TransferenciaCurl::Estado
{
    CURL* handle = nullptr;
    char erro[CURL_ERROR_SIZE] = {};
    LimitesRede limites;
    Relogio::time_point inicio, ultimaAtividade;
    curl_off_t vistos = 0;
    QString motivoParada;
    bool respostaFinal = false;
    Relogio::time_point inicioRespostaFinal;
    int avisos = 0;
};

TransferenciaCurl::TransferenciaCurl(const QString& endereco)
    : m_endereco(endereco), m_estado(std::make_unique<Estado>())
{
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    m_estado->handle = iniciado ? curl_easy_init() : nullptr;
    if (!m_estado->handle)
        throw ErroRede("Não foi possível iniciar a biblioteca de rede.");
}

TransferenciaCurl::~TransferenciaCurl()
{
    curl_easy_cleanup(m_estado->handle);
}

CURL* TransferenciaCurl::handle() const
{
    return m_estado->handle;
}

namespace {

// Called at least once a second while the exchange waits: ends it when the program is asked to end, when nothing
// moved for the stall limit, or when the server's final answer is later than the protocol allows.
template <typename Estado>
int progresso(void* dados, curl_off_t, curl_off_t baixados, curl_off_t, curl_off_t enviados)
{
    auto* e = static_cast<Estado*>(dados);
    if (encerramentoSolicitado())
        return 1;
    const Relogio::time_point agora = Relogio::now();
    if (e->respostaFinal && e->limites.respostaFinalMs > 0) {
        const auto esperando = agora - e->inicioRespostaFinal;
        if (esperando >= std::chrono::milliseconds(e->limites.respostaFinalMs))
            return 1;
        if (e->limites.aoAguardar && e->limites.paradoMs > 0
            && esperando >= std::chrono::milliseconds(e->limites.paradoMs) * (e->avisos + 1)) {
            ++e->avisos;
            e->limites.aoAguardar(int(std::chrono::duration_cast<std::chrono::seconds>(esperando).count()));
        }
        return 0;
    }
    if (baixados + enviados != e->vistos) {
        e->vistos = baixados + enviados;
        e->ultimaAtividade = agora;
        return 0;
    }
    return agora - e->ultimaAtividade < std::chrono::milliseconds(e->limites.paradoMs) ? 0 : 1;
}

// What the operator reads for the failures a station meets; empty for the others.
QString motivoDaFalha(CURLcode resultado)
{
    switch (resultado) {
    case CURLE_COULDNT_CONNECT: return QStringLiteral("conexão recusada ou servidor fora do ar");
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("endereço do servidor não encontrado");
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("tempo de conexão esgotado");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: return QStringLiteral("falha na conexão segura");
    case CURLE_LOGIN_DENIED: return QStringLiteral("usuário ou senha recusados");
    default: return {};
    }
}

} // namespace

void TransferenciaCurl::preparar(const LimitesRede& limites)
{
    Estado& e = *m_estado;
    CURL* c = e.handle;
    curl_easy_reset(c);
    e.limites = limites;
    e.erro[0] = 0;
    e.vistos = 0;
    e.inicio = e.ultimaAtividade = Relogio::now();
    e.motivoParada.clear();
    e.respostaFinal = false;
    e.avisos = 0;
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, e.erro);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(limites.conexaoMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(limites.totalMs));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progresso<Estado>);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &e);
}

void TransferenciaCurl::parar(const QString& motivo)
{
    m_estado->motivoParada = motivo;
}

void TransferenciaCurl::aguardarRespostaFinal()
{
    if (!m_estado->respostaFinal) {
        m_estado->respostaFinal = true;
        m_estado->inicioRespostaFinal = Relogio::now();
    }
}

void TransferenciaCurl::executar(const QString& segredo)
{
    Estado& e = *m_estado;
    const QString endereco = urlParaMensagem(m_endereco);
    const auto encerrando = [&] {
        return ErroRede(QStringLiteral("Comunicação com %1 interrompida: o programa está sendo encerrado.")
                            .arg(endereco).toStdString());
    };
    if (encerramentoSolicitado())
        throw encerrando();
    const CURLcode resultado = curl_easy_perform(e.handle);
    if (resultado == CURLE_OK)
        return;
    if (!e.motivoParada.isEmpty())
        throw ErroRede(e.motivoParada.toStdString());
    if (resultado == CURLE_ABORTED_BY_CALLBACK && encerramentoSolicitado())
        throw encerrando();
    if (resultado == CURLE_ABORTED_BY_CALLBACK && e.respostaFinal && e.limites.respostaFinalMs > 0)
        throw ErroRede(QStringLiteral("O servidor de %1 não respondeu em %2 s depois de receber tudo.")
                           .arg(endereco, QString::number(e.limites.respostaFinalMs / 1000))
                           .toStdString());
    if (resultado == CURLE_ABORTED_BY_CALLBACK)
        throw ErroRede(QStringLiteral("O servidor de %1 ficou %2 ms sem responder.")
                           .arg(endereco, QString::number(e.limites.paradoMs))
                           .toStdString());
    if (resultado == CURLE_OPERATION_TIMEDOUT && e.limites.totalMs > 0
        && Relogio::now() - e.inicio >= std::chrono::milliseconds(e.limites.totalMs))
        throw ErroRede(QStringLiteral("A troca com %1 passou de %2 ms.")
                           .arg(endereco, QString::number(e.limites.totalMs))
                           .toStdString());
    // A server may echo what it was sent: no secret of the address, nor the password, reaches the message.
    QString detalhe =
        semSegredosDaUrl(QString::fromUtf8(e.erro[0] ? e.erro : curl_easy_strerror(resultado)).trimmed(), m_endereco);
    if (!segredo.isEmpty())
        detalhe.replace(segredo, QStringLiteral("***"));
    // The common failures in the operator's words; the library's own text follows for support.
    const QString motivo = motivoDaFalha(resultado);
    if (!motivo.isEmpty())
        detalhe = QStringLiteral("%1 (%2)").arg(motivo, detalhe);
    throw ErroRede(QStringLiteral("Falha na comunicação com %1: %2").arg(endereco, detalhe).toStdString());
}
