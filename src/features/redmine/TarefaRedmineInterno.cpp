/*
 * Drives the internal task form: loads the maker's users, the logged-in user's projects and the
 * pick lists, logs in to swap the tracker key, validates the form and supplies the EnvioRedmine
 * hooks for description, watcher and clipboard text. abrir must run first, since it fills
 * m_usuariosFabricante, which carregarListas uses to filter assignees and logar uses to accept
 * only known users. projetosComNivel and projetosDoUsuario turn the tracker's flat project list
 * into indented names.
 */
#include "features/redmine/TarefaRedmineInterno.h"

#include "features/redmine/RequisicaoRedmine.h"
#include "platform/ui/MessageBoxes.h"

#include <QHash>
#include <QSet>

namespace {

constexpr int ProjetoSuporte = 83;
constexpr int TipoSuporte = 15;

// Appends the items whose identifier is not listed yet.
void semRepetir(QList<ItemRedmine>& lista, const QList<ItemRedmine>& novos)
{
    // Seeded with the ids already present, so duplicates within novos are skipped as well; the
    // first occurrence wins.
    QSet<int> vistos;
    for (const ItemRedmine& i : lista)
        vistos.insert(i.id);
    for (const ItemRedmine& i : novos)
        if (!vistos.contains(i.id)) {
            vistos.insert(i.id);
            lista.append(i);
        }
}

bool contem(const QList<ItemRedmine>& lista, int id)
{
    for (const ItemRedmine& i : lista)
        if (i.id == id)
            return true;
    return false;
}

} // namespace

QList<ProjetoNivel> projetosComNivel(const QList<ProjetoRedmine>& projetos)
{
    QList<ProjetoNivel> r;
    QHash<int, int> pais;
    // Only the first occurrence of an id is kept; ordem is its 1-based place among the kept
    // projects.
    for (const ProjetoRedmine& p : projetos)
        if (!pais.contains(p.id)) {
            pais.insert(p.id, p.pai);
            r.append({p.id, p.nome, int(r.size()) + 1, p.pai, 0});
        }
    // Example: projects 1 (parent 0), 2 (parent 1) and 3 (parent 2) get levels 0, 1 and 2; a
    // parent id of 0 stops the walk at once.
    for (ProjetoNivel& p : r) {
        // A parent outside the list ends the walk; a cycle cannot be longer than the list.
        for (int pai = p.pai; pai && pais.contains(pai) && p.nivel < r.size(); pai = pais.value(pai))
            ++p.nivel;
    }
    return r;
}

QList<ItemRedmine> projetosDoUsuario(const QList<ProjetoNivel>& projetos, const QList<int>& doUsuario)
{
    QList<ItemRedmine> r;
    for (const ProjetoNivel& p : projetos)
        if (doUsuario.contains(p.id))
            r.append({p.id, QString(3 * p.nivel, QLatin1Char(' ')) + p.nome});
    return r;
}

TarefaRedmineInterno::TarefaRedmineInterno(const ConfiguracaoRedmine& configuracao, const OrigemTela& origem,
                                           const AmbienteBanco& banco, const QString& caminhoImagem)
    : EnvioRedmine(ClienteRedmine(configuracao, configuracao.chave), origem, caminhoImagem),
      m_configuracao(configuracao), m_banco(banco)
{
}

bool TarefaRedmineInterno::abrir()
{
    // Merged without duplicates on each abrir; an empty result aborts, since logar could then
    // accept no user.
    semRepetir(m_usuariosFabricante, ServicosFabricante(m_configuracao).usuarios());
    if (m_usuariosFabricante.isEmpty())
        throw ERequisicaoRedmine(QStringLiteral("Erro na consulta da listagem dos usuários do Redmine."));
    // The user list is loaded before the key check because logar compares against it.
    if (cliente().chave().isEmpty())
        return false;
    carregarListas();
    prepararNovaTarefa();
    return true;
}

void TarefaRedmineInterno::carregarListas()
{
    const ClienteRedmine& c = cliente();
    // The client's current key decides which user and projects come back, so this reruns whenever
    // a login changes the key.
    const QList<ProjetoNivel> todos = projetosComNivel(c.projetos());
    const UsuarioRedmine usuario = c.usuarioAtual();
    m_usuarioLogado = usuario.id;
    projetos.clear();
    semRepetir(projetos, projetosDoUsuario(todos, usuario.projetos));
    // Status and type choices are fixed pairs, not read from the tracker.
    situacoes = {{SituacaoNova, QStringLiteral("Nova")}, {2, QStringLiteral("Em andamento")}};
    tipos = {{TipoSuporte, QStringLiteral("Suporte")}, {8, QStringLiteral("Backlog")}};
    QList<ItemRedmine> daFabrica;
    // Assignable users are the support project's members that also appear among the maker's users.
    for (const ItemRedmine& m : c.membrosProjeto(ProjetoSuporte))
        if (contem(m_usuariosFabricante, m.id))
            daFabrica.append(m);
    atribuiveis.clear();
    semRepetir(atribuiveis, daFabrica);
    prioridades.clear();
    semRepetir(prioridades, c.prioridades());
    nomeUsuario.clear();
    // nomeUsuario stays empty when the logged user is not among the maker's users.
    for (const ItemRedmine& u : m_usuariosFabricante)
        if (u.id == m_usuarioLogado)
            nomeUsuario = u.nome;
}

void TarefaRedmineInterno::prepararNovaTarefa()
{
    // The form is emptied through the base class before the defaults are set; clearing the
    // clipboard text keeps an earlier creation's number from being offered again.
    esvaziar();
    areaTransferencia.clear();
    issue.usuario = m_usuarioLogado;
    issue.projeto = ProjetoSuporte;
    issue.tipo = TipoSuporte;
    issue.situacao = SituacaoNova;
    issue.prioridade = PrioridadeNormal;
    preparada = true;
}

bool TarefaRedmineInterno::logar(const QString& usuario, const QString& senha, bool* focoSenha)
{
    if (usuario.trimmed().isEmpty() || senha.trimmed().isEmpty()) {
        // The user field is checked first: with both blank, focus goes to the user field.
        const bool naSenha = !usuario.trimmed().isEmpty();
        MessageBoxes::current().alerta(naSenha ? QStringLiteral("Informe a Senha.")
                                               : QStringLiteral("Informe o Usuário."));
        if (focoSenha)
            *focoSenha = naSenha;
        return false;
    }
    LoginRedmine login;
    // Only request refusals are caught and shown; other exceptions reach the caller.
    try {
        login = cliente().login(usuario, senha);
    } catch (const ERequisicaoRedmine& e) {
        MessageBoxes::current().erro(e.message());
        return false;
    }
    // A login the tracker accepts is still refused when the user is not among the maker's users.
    if (!contem(m_usuariosFabricante, login.id)) {
        MessageBoxes::current().erro(QStringLiteral("Usuário e/ou Senha Inválidos."));
        return false;
    }
    // Lists reload only when the key changes, so logging in again as the same user keeps the form
    // as filled.
    if (login.chave != cliente().chave()) {
        definirChave(login.chave);
        carregarListas();
        prepararNovaTarefa();
    }
    return true;
}

QString TarefaRedmineInterno::validacao() const
{
    if (cliente().chave().isEmpty())
        return QStringLiteral("Chave de acesso à API não informada.");
    // Checked in this order, so the first missing choice is the one reported; zero or negative ids
    // count as unset.
    const struct { int valor; const char* falta; } escolhas[] = {
        {issue.projeto, "Informe o Projeto da Tarefa"},
        {issue.tipo, "Informe o Tipo da Tarefa"},
        {issue.situacao, "Informe a Situação da Tarefa"},
        {issue.prioridade, "Informe a Prioridade da Tarefa"},
        {issue.atribuido, "Informe o Atribuído para da Tarefa"},
    };
    for (const auto& e : escolhas)
        if (e.valor <= 0)
            return QString::fromUtf8(e.falta);
    if (issue.titulo.trimmed().isEmpty())
        return QStringLiteral("Informe o Título da Tarefa");
    if (issue.descricao.trimmed().isEmpty())
        return QStringLiteral("Informe a Descrição da Tarefa");
    return {};
}

bool TarefaRedmineInterno::imagemSegue() const
{
    // The picture goes only when the option is on and a picture path is present.
    return enviarImagem && !caminhoTela().trimmed().isEmpty();
}

QString TarefaRedmineInterno::descricaoEnviada(bool comImagem) const
{
    return descricaoTarefa(origem(), m_banco, issue.descricao, comImagem);
}

ExtrasIssue TarefaRedmineInterno::extras() const
{
    // The watcher is built by observadorTarefa from the author; the second member stays empty.
    return {observadorTarefa(issue.usuario), {}};
}

void TarefaRedmineInterno::aposCriar()
{
    // A created task with tipo "Suporte" and id 123 gives "Suporte #123".
    areaTransferencia = QStringLiteral("%1 #%2").arg(criada().tipo).arg(criada().id);
}
