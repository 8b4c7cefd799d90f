#pragma once
#include "features/redmine/AnexosRedmine.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// Status and priority of every new task or ticket.
inline constexpr int SituacaoNova = 1;
inline constexpr int PrioridadeNormal = 2;

// A task or ticket being written.
struct IssueRedmine
{
    int usuario = 0;      // ID_USUARIO: the author shown
    int projeto = 0;
    int tipo = 0;
    int situacao = 0;
    int prioridade = 0;
    int atribuido = 0;    // 0: not sent
    QString titulo, descricao;
};

// What goes with an issue besides its fields.
struct ExtrasIssue
{
    int observador = 0;   // 0: no watcher
    QList<QPair<int, QString>> camposPersonalizados;
};

// The "issue" object of a creation: every attachment goes as an upload with its cleaned name and its content type.
QJsonObject jsonIssue(const IssueRedmine& issue, const QList<AnexoRedmine>& anexos, const ExtrasIssue& extras);

// The "issue" object that attaches one uploaded file to an existing ticket.
QJsonObject jsonAnexoTicket(const AnexoRedmine& anexo);

// The watcher of a task: the coordinator (user 17), unless he is the author.
int observadorTarefa(int autor);

// The screen a task or ticket comes from.
struct OrigemTela
{
    QString caminho;      // the calling screen's path
    QString formulario;   // its component name
};

// The calling screen's path as the creation screens show it: without "&".
QString caminhoTelaSemAtalho(const QString& caminho);

// The database a task's description names.
struct AmbienteBanco
{
    QString caminhoBanco;
    QString ipEstacao;       // replaces "localhost" in the path
    QString chave;           // the connection's key number setting
    QString versaoServidor;  // the server's engine version; its first three characters are sent
};

// The program a ticket's description names.
struct VersaoSistema
{
    QDateTime dataArquivo;   // the program file's date and time
    QString versao;          // three numbers
};

// The description lines of a task and of a ticket, joined by a carriage return.
QString descricaoTarefa(const OrigemTela& origem, const AmbienteBanco& banco, const QString& texto, bool comImagem);
QString descricaoTicket(const QString& solicitante, const OrigemTela& origem, const VersaoSistema& sistema,
                        const QString& texto, bool comImagem);

// The screen picture's file name and its reference in a description.
inline const QString NomeImagemTela = QStringLiteral("ImgForm.jpg");
