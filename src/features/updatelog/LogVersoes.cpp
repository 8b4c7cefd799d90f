/*
 * Fetches and holds the release notes for one screen. `buscar` is a static HTTP call that returns
 * the raw answer without touching the record set; `carregarResposta` then parses that answer and
 * refills the in-memory record set built by the constructor. `filtrar` narrows that record set by
 * description text, and `naoInstalada` compares a note's version with the program's release.
 */
#include "LogVersoes.h"

#include "RespostaLogVersoes.h"
#include "framework/MenuTela.h"
#include "platform/http/EnderecoServico.h"
#include "platform/http/HttpClient.h"
#include "platform/ini/IniFile.h"

#include <QUrlQuery>
#include <stdexcept>

namespace {

[[noreturn]] void falhar(const QString& mensagem)
{
    throw std::runtime_error(mensagem.toStdString());
}

} // namespace

LogVersoes::LogVersoes()
{
    // The field order here is the order of the values passed to appendRecord below.
    m_notas.addField({QStringLiteral("VERSAO"), FieldType::Integer});
    m_notas.addField({QStringLiteral("EMPRESA"), FieldType::String, 20});
    m_notas.addField({QStringLiteral("DESCRICAO"), FieldType::Memo});
    m_notas.addField({QStringLiteral("DATA"), FieldType::DateTime});
    m_notas.createDataSet();
    m_notas.setLogChanges(false);
}

QByteArray LogVersoes::buscar(const QString& nomeTela)
{
    const QString base =
        IniFile(caminhoParametrosIni()).readString(QStringLiteral("WEBSERVICE"), QStringLiteral("URL"), {});
    // A URL made only of blanks counts as missing, the same as no entry.
    if (base.trimmed().isEmpty())
        falhar(QStringLiteral("O endereço do serviço de atualizações não está configurado: informe [WEBSERVICE] URL "
                              "no Parametros.ini."));
    QUrlQuery campos;
    campos.addQueryItem(QStringLiteral("programa"), QStringLiteral("VEK"));
    // The screen name is sent in upper case.
    campos.addQueryItem(QStringLiteral("form"), nomeTela.toUpper());
    HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = enderecoServico(base, QLatin1String(CaminhoServico));
    pedido.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    // FullyEncoded percent-encodes the values so the body is valid form encoding.
    pedido.body = campos.toString(QUrl::FullyEncoded).toUtf8();
    pedido.totalTimeoutMs = 15000;
    const HttpResponse resposta = httpRequest(pedido);
    // Any status other than 200 is a failure, and its body is then dropped.
    if (resposta.status != 200)
        falhar(QStringLiteral("O serviço de atualizações respondeu HTTP %1.").arg(resposta.status));
    return resposta.body;
}

void LogVersoes::carregarResposta(const QByteArray& json, const QString& usuario, const QString& codEmpresa)
{
    const QList<NotaVersao> lidas = lerRespostaLogVersoes(json, usuarioSuporte(usuario), codEmpresa);
    // The old rows are cleared only after the parse succeeded, so an answer that throws leaves the
    // previous list in place.
    m_notas.emptyDataSet();
    for (const NotaVersao& nota : lidas)
        m_notas.appendRecord({nota.versao, nota.empresa, nota.descricao, nota.data});
    m_notas.first();
}

void LogVersoes::filtrar(const QString& texto)
{
    // Unfiltering first means an empty text clears the old filter and a new filter never stacks on
    // the previous one.
    m_notas.setFiltered(false);
    const QString procurado = texto.trimmed();
    if (procurado.isEmpty())
        return;
    m_notas.setFilter([procurado](const RecordSet& linha) {
        // The box turns letters to upper case; the notes are written in both.
        return linha.asString(QStringLiteral("DESCRICAO")).contains(procurado, Qt::CaseInsensitive);
    });
    m_notas.setFiltered(true);
}

bool LogVersoes::naoInstalada(int versao, int releasePrograma)
{
    return versao > releasePrograma;
}
