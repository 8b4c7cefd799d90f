#include "LogVersoes.h"

#include "framework/MenuTela.h"
#include "platform/http/HttpClient.h"
#include "platform/ini/IniFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <stdexcept>

namespace {

[[noreturn]] void falhar(const QString& mensagem)
{
    throw std::runtime_error(mensagem.toStdString());
}

// Dates come in the workstation's Brazilian form, with or without the time; ISO is taken too.
QDateTime lerData(const QString& texto)
{
    for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss",
                                "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime data = QDateTime::fromString(texto.trimmed(), QString::fromLatin1(formato));
        if (data.isValid())
            return data;
    }
    falhar(QStringLiteral("'%1' não é uma data válida.").arg(texto));
}

} // namespace

LogVersoes::LogVersoes()
{
    m_notas.addField({QStringLiteral("VERSAO"), FieldType::Integer});
    m_notas.addField({QStringLiteral("EMPRESA"), FieldType::String, 20});
    m_notas.addField({QStringLiteral("DESCRICAO"), FieldType::Memo});
    m_notas.addField({QStringLiteral("DATA"), FieldType::DateTime});
    m_notas.createDataSet();
    m_notas.setLogChanges(false);
}

QByteArray LogVersoes::buscar(const QString& nomeTela)
{
    QString base = IniFile(caminhoParametrosIni()).readString(QStringLiteral("WEBSERVICE"), QStringLiteral("URL"), {});
    if (base.trimmed().isEmpty())
        falhar(QStringLiteral("O endereço do serviço de atualizações não está configurado: informe [WEBSERVICE] URL "
                              "no Parametros.ini."));
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QUrlQuery campos;
    campos.addQueryItem(QStringLiteral("programa"), QStringLiteral("VEK"));
    campos.addQueryItem(QStringLiteral("form"), nomeTela.toUpper());
    HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = base.trimmed() + QLatin1String(CaminhoServico);
    pedido.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    pedido.body = campos.toString(QUrl::FullyEncoded).toUtf8();
    pedido.totalTimeoutMs = 15000;
    const HttpResponse resposta = httpRequest(pedido);
    if (resposta.status != 200)
        falhar(QStringLiteral("O serviço de atualizações respondeu HTTP %1.").arg(resposta.status));
    return resposta.body;
}

void LogVersoes::carregarResposta(const QByteArray& json, const QString& usuario, const QString& codEmpresa)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !documento.isObject())
        falhar(QStringLiteral("Resposta inválida do serviço de atualizações: %1")
                   .arg(erro.error != QJsonParseError::NoError ? erro.errorString() : QStringLiteral("não é um objeto")));
    const QJsonObject raiz = documento.object();
    if (!raiz.value(QStringLiteral("success")).toBool())
        falhar(raiz.value(QStringLiteral("message")).toString());

    m_notas.emptyDataSet();
    const bool suporte = usuarioSuporte(usuario);
    for (const QJsonValue& item : raiz.value(QStringLiteral("result")).toArray()) {
        const QJsonObject nota = item.toObject();
        const QString empresa = nota.value(QStringLiteral("empresa")).toString();
        if (!suporte && !empresa.isEmpty() && empresa != codEmpresa)
            continue;
        m_notas.appendRecord({nota.value(QStringLiteral("versao")).toVariant().toInt(), empresa,
                              nota.value(QStringLiteral("descricao")).toString(),
                              lerData(nota.value(QStringLiteral("data")).toString())});
    }
    m_notas.first();
}

void LogVersoes::filtrar(const QString& texto)
{
    m_notas.setFiltered(false);
    const QString procurado = texto.trimmed();
    if (procurado.isEmpty())
        return;
    m_notas.setFilter([procurado](const RecordSet& linha) {
        return linha.asString(QStringLiteral("DESCRICAO")).contains(procurado);
    });
    m_notas.setFiltered(true);
}

bool LogVersoes::naoInstalada(int versao, int releasePrograma)
{
    return versao > releasePrograma;
}
