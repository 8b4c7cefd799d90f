/*
 * Builds the JSON bodies for creating an issue and for attaching a file to a ticket, plus the
 * descriptions of tasks and tickets. Both descriptions start from linhasOrigem and end with
 * linhasImagem when the picture goes. Upload entries all come from upload, so a creation and a
 * later attachment describe files the same way.
 */
#include "features/redmine/IssueRedmine.h"

#include <QJsonArray>
#include <QMimeDatabase>
#include <QStringList>

namespace {

constexpr int Coordenador = 17;

// The tracker names the attachment after "filename": the cleaned name, the one descriptions refer to and the
// ticket's attachment check compares; the content type follows the file's kind so a download opens as what it is.
QJsonObject upload(const AnexoRedmine& anexo)
{
    // Built once. MatchExtension judges the type by the name's extension alone, so the file is not
    // read, and an unknown extension gives the database's default type.
    static const QMimeDatabase tipos;
    return {
        {QStringLiteral("token"), anexo.token},
        {QStringLiteral("filename"), anexo.nome},
        {QStringLiteral("content_type"), tipos.mimeTypeForFile(anexo.caminho, QMimeDatabase::MatchExtension).name()}};
}

QStringList linhasOrigem(const OrigemTela& origem)
{
    const QString caminho = caminhoTelaSemAtalho(origem.caminho);
    // A blank path leaves out both origin lines; descricaoTicket then also drops its version line.
    if (caminho.trimmed().isEmpty())
        return {};
    return {QStringLiteral("Caminho da Tela: ") + caminho, QStringLiteral("Formulário: ") + origem.formulario};
}

QStringList linhasImagem()
{
    return {QStringLiteral("Imagem da Tela:"), referenciaImagem(NomeImagemTela)};
}

} // namespace

QJsonObject jsonIssue(const IssueRedmine& issue, const QList<AnexoRedmine>& anexos, const ExtrasIssue& extras)
{
    QJsonObject o{{QStringLiteral("project_id"), issue.projeto},
                  {QStringLiteral("tracker_id"), issue.tipo},
                  {QStringLiteral("status_id"), issue.situacao},
                  {QStringLiteral("priority_id"), issue.prioridade},
                  {QStringLiteral("subject"), issue.titulo},
                  {QStringLiteral("description"), issue.descricao}};
    // A value of 0 or less leaves the issue unassigned: the field is not sent at all.
    if (issue.atribuido > 0)
        o.insert(QStringLiteral("assigned_to_id"), issue.atribuido);
    if (extras.observador > 0)
        o.insert(QStringLiteral("watcher_user_ids"), QJsonArray{extras.observador});
    QJsonArray uploads;
    for (const AnexoRedmine& a : anexos)
        uploads.append(upload(a));
    // "uploads" is always present, as an empty array when nothing is attached; custom_fields is
    // sent only when there are some.
    o.insert(QStringLiteral("uploads"), uploads);
    if (!extras.camposPersonalizados.isEmpty()) {
        QJsonArray campos;
        for (const auto& [id, valor] : extras.camposPersonalizados)
            campos.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("value"), valor}});
        o.insert(QStringLiteral("custom_fields"), campos);
    }
    return o;
}

QJsonObject jsonAnexoTicket(const AnexoRedmine& anexo)
{
    return {{QStringLiteral("uploads"), QJsonArray{upload(anexo)}}};
}

int observadorTarefa(int autor)
{
    // Author 17 gives 0 (no watcher); author 5 gives 17.
    return autor == Coordenador ? 0 : Coordenador;
}

QString caminhoTelaSemAtalho(const QString& caminho)
{
    // Every "&" is removed: "&Cadastros/&Clientes" becomes "Cadastros/Clientes".
    return QString(caminho).remove(QLatin1Char('&'));
}

QString descricaoTarefa(const OrigemTela& origem, const AmbienteBanco& banco, const QString& texto, bool comImagem)
{
    QStringList linhas = linhasOrigem(origem);
    linhas << QStringLiteral("Banco Dados: ")
                  + banco.caminhoBanco.toLower().replace(QStringLiteral("localhost"), banco.ipEstacao)
                  + QStringLiteral(" Chave: ") + banco.chave + QStringLiteral(" Versão Firebird: ")
                  + banco.versaoServidor.left(3)
           << QString() << texto;
    if (comImagem)
        linhas << QString() << linhasImagem();
    // Lines are joined by a lone carriage return, with no line feed.
    return linhas.join(QLatin1Char('\r'));
}

QString descricaoTicket(const QString& solicitante, const OrigemTela& origem, const VersaoSistema& sistema,
                        const QString& texto, bool comImagem)
{
    // The layout is: the requester and a blank line; then the origin and version lines plus a
    // blank line when there is an origin; then the text and a blank line; then the picture
    // reference.
    QStringList linhas{QStringLiteral("Solicitante: ") + solicitante, QString()};
    const QStringList daOrigem = linhasOrigem(origem);
    if (!daOrigem.isEmpty())
        linhas << daOrigem
               << QStringLiteral("Versão Sistema: ")
                      + sistema.dataArquivo.toString(QStringLiteral("dd/MM/yyyy - hh:mm")) + QStringLiteral(" - ")
                      + sistema.versao
               << QString();
    linhas << texto << QString();
    if (comImagem)
        linhas << linhasImagem();
    return linhas.join(QLatin1Char('\r'));
}
