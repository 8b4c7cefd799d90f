/*
 * Fetches the directory over HTTP with the class's basic-authentication credentials, decodes the
 * body when Encrypt is set and parses it into Companies. FindDatabases and FindDatabase return
 * pointers into a company's Databases, and SelectDatabase stores one of them in Selected, so every
 * such pointer lives only until the next RefreshDatabases replaces the list.
 */
#include "startup/Diretorio.h"

#include "platform/http/HttpClient.h"
#include "platform/http/SegredosUrl.h"
#include "startup/DiretorioCodificacao.h"
#include "startup/DiretorioJson.h"
#include "startup/SelecaoBanco.h"

void TVekConnection::setHost(const QString& endereco)
{
    const qsizetype doisPontos = endereco.indexOf(QLatin1Char(':'));
    // left(-1) returns the whole string, so "srv" gives host "srv", "srv:9090" gives "srv" and
    // 9090, and "srv:abc" keeps 8080.
    m_host = endereco.left(doisPontos);   // the whole address when there is no colon
    m_port = 8080;
    if (doisPontos >= 0) {
        bool ok = false;
        const int porta = endereco.mid(doisPontos + 1).toInt(&ok);
        if (ok)
            m_port = porta;
    }
}

QString TVekConnection::BaseUrl() const
{
    return QStringLiteral("http://%1:%2").arg(m_host).arg(m_port);
}

void TVekConnection::RefreshDatabases()
{
    m_companies.clear();
    // Selected points into the list about to be replaced, so it is cleared before anything else
    // can fail.
    Selected = nullptr;
    m_ultimoErro.clear();
    try {
        HttpRequest pedido;
        pedido.url = BaseUrl() + QLatin1String(kCaminhoLista);
        pedido.user = QLatin1String(kUsuario);
        pedido.password = QLatin1String(kChaveSistema);
        pedido.readTimeoutMs = kTempoLeituraMs;
        // The cap sits above the text limit so a body that inflates to the limit is still received
        // whole.
        pedido.maxResponseBytes = kLimiteTextoDiretorio + 64 * 1024;   // the header and zlib's own overhead
        const HttpResponse resposta = httpRequest(pedido);
        if (resposta.status < 200 || resposta.status > 299)
            throw HttpError(QStringLiteral("%1 respondeu HTTP %2.")
                                .arg(urlParaMensagem(pedido.url), QString::number(resposta.status))
                                .toStdString());
        // With Encrypt off the body must already be the JSON text; decoding and parsing errors
        // both land in the catch below.
        m_companies = lerEmpresasDiretorio(Encrypt ? decodificarDiretorio(resposta.body) : resposta.body);
    } catch (const std::exception& erro) {
        // A failure halfway leaves nothing partial; the message of any std::exception becomes
        // UltimoErro.
        m_companies.clear();
        m_ultimoErro = QString::fromUtf8(erro.what());
    }
}

QList<const TDatabaseInfo*> TVekConnection::FindDatabases(const TCompanyInfo& company, TDatabaseKind kind, int parent)
{
    QList<const TDatabaseInfo*> achados;
    for (const TDatabaseInfo& banco : company.Databases)
        if (banco.Kind == kind && (parent <= 0 || banco.Parent == parent))
            achados << &banco;
    return achados;
}

const TDatabaseInfo* TVekConnection::FindDatabase(const TCompanyInfo& company, TDatabaseKind kind, int parent,
                                                  bool widen)
{
    QList<const TDatabaseInfo*> achados = FindDatabases(company, kind, parent);
    if (achados.isEmpty() && widen)
        achados = FindDatabases(company, kind, 0);
    // value(0, nullptr) gives null when neither search found an entry.
    return achados.value(0, nullptr);
}

bool TVekConnection::SelectDatabase(TDatabaseKind kind)
{
    ModeloSelecionarBanco modelo(*this, kind);
    if (!executarDialogoSelecionarBanco(modelo))
        return false;
    // On cancel Selected is left unchanged; on confirm it may be null when the model had no
    // entries.
    Selected = modelo.entrada();
    return true;
}
