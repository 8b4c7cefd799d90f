/*
 * Builds the tracker search for this company's and user's tickets, keeps the fetched tickets in a
 * list with a positioned index, adds notes and attachments to the positioned ticket and downloads
 * its attachments. pesquisar turns a FiltroTickets into query parameters with filtrosPesquisa,
 * then fetches each ticket found in full through atualizar, which replaces or appends it and moves
 * atual onto it. adicionarNota and adicionarAnexo need a prior search that left atual at 0 or
 * more; each sends its change and then re-reads the ticket so the list shows the tracker's state.
 * coresTicket gives the grid colours of a row.
 */
#include "features/redmine/PesquisaTicket.h"

#include "features/redmine/AnexosRedmine.h"
#include "features/redmine/CadastroTicket.h"
#include "features/redmine/IssueRedmine.h"
#include "features/redmine/RequisicaoRedmine.h"
#include "platform/install/ArquivoProprio.h"
#include "platform/runtime/PrivateFolder.h"
#include "platform/ui/MessageBoxes.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

// Each pair is the label shown and the value sent as status_id; "*" matches every status.
QList<QPair<QString, QString>> situacoesPesquisa()
{
    return {{QStringLiteral("Todas"), QStringLiteral("*")},    {QStringLiteral("Nova"), QStringLiteral("1")},
            {QStringLiteral("Em andamento"), QStringLiteral("2")}, {QStringLiteral("Pendente"), QStringLiteral("7")},
            {QStringLiteral("Resolvida"), QStringLiteral("3")},  {QStringLiteral("Fechada"), QStringLiteral("5")},
            {QStringLiteral("Rejeitada"), QStringLiteral("6")},  {QStringLiteral("Pausada"), QStringLiteral("8")}};
}

QList<QPair<QString, QString>> filtrosPesquisa(const QString& codEmpresa, const QString& usuario,
                                               const FiltroTickets& filtro)
{
    // The three fixed parameters come first, so every search stays within one project and this
    // company's and user's custom fields, whatever the filter holds.
    QList<QPair<QString, QString>> r{{QStringLiteral("project_id"), QStringLiteral("124")},
                                     {QStringLiteral("cf_4"), codEmpresa},
                                     {QStringLiteral("cf_5"), usuario}};
    // 0 or a negative number means any ticket.
    if (filtro.numero > 0)
        r.append({QStringLiteral("issue_id"), QString::number(filtro.numero)});
    // The "~" prefix asks the tracker for a contains match rather than equality; the text is sent
    // untrimmed, only the emptiness test trims it.
    if (!filtro.texto.trimmed().isEmpty())
        r.append({filtro.naDescricao ? QStringLiteral("description") : QStringLiteral("subject"),
                  QLatin1Char('~') + filtro.texto});
    // Both ends are needed: with only one date set, no date filter is sent at all; the value is
    // "><" followed by the start, "|" and the end in ISO form.
    if (filtro.inicial.isValid() && filtro.final.isValid())
        r.append({QStringLiteral("created_on"), QStringLiteral("><") + filtro.inicial.toString(Qt::ISODate)
                                                    + QLatin1Char('|') + filtro.final.toString(Qt::ISODate)});
    // An empty situacao is widened to "*", so a cleared filter searches every status.
    r.append({QStringLiteral("status_id"), filtro.situacao.isEmpty() ? QStringLiteral("*") : filtro.situacao});
    return r;
}

// Selection wins over status colours; codes 6, 5, 7 and 3 (Rejeitada, Fechada, Pendente and
// Resolvida in situacoesPesquisa) get their own backgrounds, and any other code keeps the grid's
// background.
CoresLinha coresTicket(int situacao, bool selecionada, const QColor& fundoGrade)
{
    if (selecionada)
        return {QColor(0, 128, 255), Qt::white};
    switch (situacao) {
    case 6: return {QColor(251, 197, 187), Qt::black};
    case 5: return {QColor(225, 225, 225), Qt::black};
    case 7: return {QColor(255, 255, 196), Qt::black};
    case 3: return {QColor(185, 255, 183), Qt::black};
    default: return {fundoGrade, Qt::black};
    }
}

PesquisaTicket::PesquisaTicket(const ConfiguracaoRedmine& configuracao, const QString& codEmpresa,
                               const QString& usuario)
    : m_cliente(configuracao, CadastroTicket::ChaveSistema), m_codEmpresa(codEmpresa), m_usuario(usuario)
{
}

// atual is reset first because atualizar moves it onto every ticket it reads; after the sort it
// points to the first row, or -1 when nothing was found. The stable sort puts the oldest update
// first and keeps the tracker's order among equal update times.
void PesquisaTicket::pesquisar(const FiltroTickets& filtro)
{
    tickets.clear();
    atual = -1;
    for (int numero : m_cliente.pesquisarTickets(filtrosPesquisa(m_codEmpresa, m_usuario, filtro)))
        atualizar(numero);
    std::stable_sort(tickets.begin(), tickets.end(),
                     [](const TicketLido& a, const TicketLido& b) { return a.atualizacao < b.atualizacao; });
    atual = tickets.isEmpty() ? -1 : 0;
}

// lerTicket runs before the list is touched, so an exception while fetching leaves the list as it
// was; a ticket already listed is replaced in place, otherwise appended, and atual ends on it
// either way.
void PesquisaTicket::atualizar(int numero)
{
    const TicketLido lido = lerTicket(m_cliente.ticket(numero));
    for (int i = 0; i < tickets.size(); ++i)
        if (tickets[i].numero == numero) {
            tickets[i] = lido;
            atual = i;
            return;
        }
    tickets.append(lido);
    atual = int(tickets.size()) - 1;
}

bool PesquisaTicket::adicionarNota(const QString& texto)
{
    // Without a positioned ticket there is nothing to attach the note to.
    if (atual < 0) {
        MessageBoxes::current().alerta(QStringLiteral("Pesquise o Ticket antes de Adicionar as Notas."));
        return false;
    }
    if (texto.trimmed().isEmpty()) {
        MessageBoxes::current().alerta(QStringLiteral("Informe a Descrição da Nota."));
        return false;
    }
    const int numero = tickets[atual].numero;
    // The ticket is re-read after sending so its notes include the new one.
    m_cliente.atualizarIssue(numero, QJsonObject{{QStringLiteral("notes"), texto}});
    atualizar(numero);
    return true;
}

bool PesquisaTicket::adicionarAnexo(const QString& caminho)
{
    // Unlike adicionarNota, no message is shown when no ticket is positioned.
    if (atual < 0)
        return false;
    // The token stays empty until the upload below returns it.
    AnexoRedmine anexo{caminho, nomeArquivoRedmine(caminho), {}};
    // Names are compared after nomeArquivoRedmine has converted the path, so two different paths
    // that give the same name clash.
    for (const AnexoTicket& a : tickets[atual].anexos)
        if (a.nome == anexo.nome) {
            MessageBoxes::current().alerta(QStringLiteral("Já existe um Anexo com esse Nome de Arquivo."));
            return false;
        }
    const int numero = tickets[atual].numero;
    // Upload first, then link the returned token to the issue; the re-read brings the new
    // attachment into anexos.
    anexo.token = m_cliente.enviarArquivo(anexo.caminho, anexo.nome);
    m_cliente.atualizarIssue(numero, jsonAnexoTicket(anexo));
    atualizar(numero);
    return true;
}

QString PesquisaTicket::baixarAnexo(const AnexoTicket& anexo) const
{
    const QString pasta =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/varnek-anexos");
    // A non-empty answer from ensurePrivateFolder is its reason for refusing the folder, and the
    // download stops there.
    const QString recusa = ensurePrivateFolder(pasta);
    if (!recusa.isEmpty())
        throw ERequisicaoRedmine(QStringLiteral("Pasta dos anexos baixados %1: %2").arg(pasta, recusa));
    // The name comes from the tracker: only letters and digits of its extension are kept.
    const QFileInfo nome(anexo.nome);
    QString extensao;
    // Only the first 10 characters of the lowered suffix are scanned and only ASCII letters and
    // digits survive, so a suffix "PD F" becomes ".pdf"; a name with no usable suffix gets no
    // extension.
    for (const QChar c : nome.suffix().toLower().left(10))
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            extensao += c;
    // The file is created through criarArquivoProprio from the base name and the filtered
    // extension; its final name is read back from arquivo.fileName().
    QFile arquivo(criarArquivoProprio(pasta, nome.completeBaseName(),
                                      extensao.isEmpty() ? QString() : QLatin1Char('.') + extensao));
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ERequisicaoRedmine(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(arquivo.fileName(), arquivo.errorString()));
    // A failed download removes the partly written file before the exception goes on, so no half
    // file is left in the folder.
    try {
        m_cliente.baixar(anexo.url, arquivo);
    } catch (...) {
        arquivo.remove();
        throw;
    }
    return arquivo.fileName();
}
