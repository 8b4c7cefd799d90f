/*
 * Parses the release-note service's JSON into NotaVersao values, throwing std::runtime_error with
 * a user-facing message on any failure. The root must be an object whose `success` is true; each
 * entry of `result` is then filtered by company, and its date is read in one of several formats.
 */
#include "RespostaLogVersoes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

[[noreturn]] void falhar(const QString& mensagem)
{
    throw std::runtime_error(mensagem.toStdString());
}

// Dates come in the workstation's Brazilian form, with or without the time; ISO is taken too.
QDateTime lerData(const QString& texto)
{
    // The formats are tried in order and the first valid parse wins; a text with hours and minutes
    // but no seconds fails the first format and matches the second.
    for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss",
                                "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime data = QDateTime::fromString(texto.trimmed(), QString::fromLatin1(formato));
        if (data.isValid())
            return data;
    }
    // One unreadable date fails the whole answer, not just that note.
    falhar(QStringLiteral("'%1' não é uma data válida.").arg(texto));
}

} // namespace

QList<NotaVersao> lerRespostaLogVersoes(const QByteArray& json, bool suporte, const QString& codEmpresa)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !documento.isObject())
        falhar(QStringLiteral("Resposta inválida do serviço de atualizações: %1")
                   .arg(erro.error != QJsonParseError::NoError ? erro.errorString() : QStringLiteral("não é um objeto")));
    const QJsonObject raiz = documento.object();
    // A missing `success` reads as false, so it is treated as a refusal.
    if (!raiz.value(QStringLiteral("success")).toBool()) {
        // A refusal without a reason still says that it was one.
        const QString motivo = raiz.value(QStringLiteral("message")).toString().trimmed();
        falhar(motivo.isEmpty() ? QStringLiteral("O serviço de atualizações recusou o pedido sem informar o motivo.")
                                : motivo);
    }

    QList<NotaVersao> notas;
    // A missing or non-array `result` gives an empty array, so the answer yields no notes instead
    // of failing.
    for (const QJsonValue& item : raiz.value(QStringLiteral("result")).toArray()) {
        const QJsonObject nota = item.toObject();
        const QString empresa = nota.value(QStringLiteral("empresa")).toString();
        // An empty company marks a note for everyone, so it is kept for every user.
        if (!suporte && !empresa.isEmpty() && empresa != codEmpresa)
            continue;
        // Going through QVariant accepts the version as either a JSON number or a numeric string;
        // anything else gives 0.
        notas.append({nota.value(QStringLiteral("versao")).toVariant().toInt(), empresa,
                      nota.value(QStringLiteral("descricao")).toString(),
                      lerData(nota.value(QStringLiteral("data")).toString())});
    }
    return notas;
}
