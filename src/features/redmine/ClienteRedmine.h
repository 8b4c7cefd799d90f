#pragma once
#include "features/redmine/ConfiguracaoRedmine.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

struct HttpRequest;
class QIODevice;

// The largest file uploaded to the tracker or downloaded from it: a ticket's attachment is a screen picture or a
// log, and the tracker itself takes a few MiB by default.
inline constexpr qint64 MaiorArquivoRedmine = 100 * 1024 * 1024;

struct ItemRedmine
{
    int id = 0;
    QString nome;
};

struct ProjetoRedmine
{
    int id = 0;
    QString nome;
    int pai = 0;   // 0: no parent
};

struct UsuarioRedmine
{
    int id = 0;
    QList<int> projetos;   // the projects he is a member of
};

struct LoginRedmine
{
    int id = 0;
    QString chave;
};

struct IssueCriada
{
    int id = 0;
    QString tipo;   // the tracker's name
};

// The tracker's REST interface with the key in force, sent in the X-Redmine-API-Key header of every request (never
// in an address). Every request is bounded by the configured time limits; a
// refused one throws ERequisicaoRedmine with the operator's text, a failed exchange HttpError.
class ClienteRedmine
{
public:
    ClienteRedmine(const ConfiguracaoRedmine& configuracao, const QString& chave);

    const QString& chave() const { return m_chave; }
    void definirChave(const QString& chave) { m_chave = chave; }

    UsuarioRedmine usuarioAtual() const;
    // Logs in with user and password; a refused login throws "Usuário e/ou Senha Inválidos." + CR + the reply.
    LoginRedmine login(const QString& usuario, const QString& senha) const;
    QList<ProjetoRedmine> projetos() const;
    QList<ItemRedmine> prioridades() const;
    QList<ItemRedmine> membrosProjeto(int projeto) const;
    QList<ItemRedmine> tiposProjeto(int projeto) const;

    // Uploads the file's bytes under `nome`, read as they are sent, and returns the upload token. A file larger
    // than MaiorArquivoRedmine is refused before any request.
    QString enviarArquivo(const QString& caminho, const QString& nome) const;
    IssueCriada criarIssue(const QJsonObject& issue) const;
    // The numbers of the tickets the search finds; each filter's value is URL-encoded.
    QList<int> pesquisarTickets(const QList<QPair<QString, QString>>& filtros) const;
    // One ticket with its journals and attachments ("issue" object).
    QJsonObject ticket(int numero) const;
    void atualizarIssue(int numero, const QJsonObject& issue) const;

    // Downloads an attachment's content address into `destino` (at most MaiorArquivoRedmine bytes). An address
    // that is not on the tracker's server is refused: the key goes nowhere else.
    void baixar(const QString& conteudo, QIODevice& destino) const;

private:
    HttpRequest semChave(const QString& caminho) const;
    void comChave(HttpRequest& requisicao) const;
    HttpRequest requisicao(const QString& caminho) const;
    QJsonObject consultarRedmine(const QString& caminho, const QString& oQue) const;

    ConfiguracaoRedmine m_configuracao;
    QString m_chave;
};
