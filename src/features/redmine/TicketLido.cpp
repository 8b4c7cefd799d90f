/*
 * Turns a tracker issue's JSON object into a TicketLido: nested id and name objects become items,
 * dates are read by character position and custom fields are picked by id. Blank notes and the
 * screen-picture attachment are left out, and the description loses its first screen-picture
 * reference.
 */
#include "features/redmine/TicketLido.h"

#include "features/redmine/AnexosRedmine.h"
#include "features/redmine/IssueRedmine.h"

#include <QJsonArray>

namespace {

ItemRedmine item(const QJsonValue& v)
{
    return {v[QLatin1String("id")].toInt(), v[QLatin1String("name")].toString()};
}

int numero(const QString& texto, int posicao, int tamanho)
{
    // posicao is 1-based; a slice that is not a number gives 0.
    return texto.mid(posicao - 1, tamanho).toInt();
}

} // namespace

QDateTime dataRedmine(const QString& texto)
{
    // Fixed positions: year 1-4, month 6-7, day 9-10, and for longer text hours 12-13, minutes
    // 15-16, seconds 18-19; anything after them, such as a zone suffix, is ignored. Malformed text
    // gives an invalid date, not an exception.
    const QDate dia(numero(texto, 1, 4), numero(texto, 6, 2), numero(texto, 9, 2));
    // A bare date of 10 characters or fewer gets midnight.
    if (texto.size() <= 10)
        return QDateTime(dia, QTime(0, 0));
    return QDateTime(dia, QTime(numero(texto, 12, 2), numero(texto, 15, 2), numero(texto, 18, 2)));
}

QString descricaoSemImagem(const QString& descricao)
{
    // Only the exact text, CR LF after the label included, is removed, and only its first
    // occurrence.
    const QString imagem = QStringLiteral("Imagem da Tela:\r\n") + referenciaImagem(NomeImagemTela);
    QString r = descricao;
    const qsizetype onde = r.indexOf(imagem);
    if (onde >= 0)
        r.remove(onde, imagem.size());
    return r.trimmed();
}

TicketLido lerTicket(const QJsonObject& issue)
{
    TicketLido t;
    t.numero = issue[QLatin1String("id")].toInt();
    t.projeto = item(issue[QLatin1String("project")]);
    t.tipo = item(issue[QLatin1String("tracker")]);
    t.situacao = item(issue[QLatin1String("status")]);
    t.prioridade = item(issue[QLatin1String("priority")]);
    t.autor = item(issue[QLatin1String("author")]);
    t.atribuido = item(issue[QLatin1String("assigned_to")]);
    // The subject is cut at 500 characters; e-mail, system and attachment names are cut at 100
    // below.
    t.titulo = issue[QLatin1String("subject")].toString().left(500);
    t.descricao = descricaoSemImagem(issue[QLatin1String("description")].toString());
    // start_date may be absent or null; then inicio stays an invalid date.
    if (issue.contains(QLatin1String("start_date")) && !issue[QLatin1String("start_date")].isNull())
        t.inicio = dataRedmine(issue[QLatin1String("start_date")].toString()).date();
    t.criacao = dataRedmine(issue[QLatin1String("created_on")].toString());
    t.atualizacao = dataRedmine(issue[QLatin1String("updated_on")].toString());
    for (const QJsonValue& c : issue[QLatin1String("custom_fields")].toArray()) {
        const QString valor = c[QLatin1String("value")].toString();
        // Fields with other ids are ignored; a value that is not a string reads as empty.
        switch (c[QLatin1String("id")].toInt()) {
        case 4: t.chave = valor; break;
        case 5: t.usuario = valor; break;
        case 6: t.email = valor.left(100); break;
        case 7: t.sistema = valor.left(100); break;
        }
    }
    for (const QJsonValue& j : issue[QLatin1String("journals")].toArray()) {
        const QString nota = j[QLatin1String("notes")].toString();
        // Journals whose notes are blank after trimming are dropped.
        if (!nota.trimmed().isEmpty())
            t.notas.append({j[QLatin1String("id")].toInt(), item(j[QLatin1String("user")]), nota,
                            dataRedmine(j[QLatin1String("created_on")].toString())});
    }
    for (const QJsonValue& a : issue[QLatin1String("attachments")].toArray()) {
        const QString nome = a[QLatin1String("filename")].toString();
        // The screen picture is matched by its exact file name and left out of the list.
        if (nome != NomeImagemTela)
            t.anexos.append({a[QLatin1String("id")].toInt(), nome.left(100),
                             a[QLatin1String("content_url")].toString().left(500)});
    }
    return t;
}
