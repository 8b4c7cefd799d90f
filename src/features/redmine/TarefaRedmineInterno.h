#pragma once
#include "features/redmine/ConfiguracaoRedmine.h"
#include "features/redmine/EnvioRedmine.h"
#include "features/redmine/ServicosFabricante.h"

#include <QList>
#include <QString>

// A project of the tracker with its place in the tracker's answer and its depth below the top projects.
struct ProjetoNivel
{
    int id = 0;
    QString nome;
    int ordem = 0;
    int pai = 0;
    int nivel = 0;
};

// The projects with their levels (following the parent links up to a project without parent), each once.
QList<ProjetoNivel> projetosComNivel(const QList<ProjetoRedmine>& projetos);
// The user's projects in the tracker's order, named with three blanks per level before the name.
QList<ItemRedmine> projetosDoUsuario(const QList<ProjetoNivel>& projetos, const QList<int>& doUsuario);

// The logic of "Enviar Tarefa Redmine": a support employee, known by his personal tracker key, files a task in
// the support project with the screen picture and attachments.
class TarefaRedmineInterno : public EnvioRedmine
{
public:
    // `caminhoImagem` is the screen picture saved when the screen was created.
    TarefaRedmineInterno(const ConfiguracaoRedmine& configuracao, const OrigemTela& origem,
                         const AmbienteBanco& banco, const QString& caminhoImagem);

    // Opening: loads the maker's users and, with a key, the lists, and prepares a new task. False when there is
    // no key: the login pop-up opens.
    bool abrir();

    // "Logar" of "Login Redmine". True when the pop-up closes; `focoSenha` tells where a blank field sends focus.
    bool logar(const QString& usuario, const QString& senha, bool* focoSenha = nullptr);

    void prepararNovaTarefa();

    QList<ItemRedmine> projetos, tipos, situacoes, prioridades, atribuiveis;
    QString nomeUsuario;   // the author shown in "Usuário"
    // Set by a creation: "Suporte #123", the text the screen puts on the clipboard.
    QString areaTransferencia;

    const QList<ItemRedmine>& usuariosFabricante() const { return m_usuariosFabricante; }

protected:
    QString validacao() const override;
    bool imagemSegue() const override;
    QString descricaoEnviada(bool comImagem) const override;
    ExtrasIssue extras() const override;
    void aposCriar() override;

private:
    void carregarListas();

    ConfiguracaoRedmine m_configuracao;
    AmbienteBanco m_banco;
    QList<ItemRedmine> m_usuariosFabricante;
    int m_usuarioLogado = 0;
};
