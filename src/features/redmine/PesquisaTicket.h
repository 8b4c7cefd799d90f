#pragma once
#include "features/redmine/ClienteRedmine.h"
#include "features/redmine/ConfiguracaoRedmine.h"
#include "features/redmine/TicketLido.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// The filters of "Consultar Ticket".
struct FiltroTickets
{
    int numero = 0;          // "Ticket"; 0: any
    QString texto;           // "Assunto" or "Descrição" text
    bool naDescricao = false;
    QDate inicial, final;    // "Data Criação Inicial" / "Final": used only when both are set
    QString situacao = QStringLiteral("*");   // "*" for "Todas", else the status number
};

// The status choices in the order shown, "Todas" first.
QList<QPair<QString, QString>> situacoesPesquisa();

// The search request's parameters: the company's and user's tickets of the tickets project, then the filters.
QList<QPair<QString, QString>> filtrosPesquisa(const QString& codEmpresa, const QString& usuario,
                                               const FiltroTickets& filtro);

// A row's colours by its status.
struct CoresLinha
{
    QColor fundo, texto;
};
CoresLinha coresTicket(int situacao, bool selecionada, const QColor& fundoGrade);

// The logic of "Consultar Ticket": the company's and user's tickets, their messages and attachments.
class PesquisaTicket
{
public:
    PesquisaTicket(const ConfiguracaoRedmine& configuracao, const QString& codEmpresa, const QString& usuario);

    // Empties the list and fills it with every ticket found, each fetched in full, ordered by update date.
    void pesquisar(const FiltroTickets& filtro);

    QList<TicketLido> tickets;
    int atual = -1;   // the positioned ticket

    // "Gravar Nota": true when the note was added (the pop-up closes).
    bool adicionarNota(const QString& texto);
    // "Adicionar Arquivo" of "Anexos": true when the file was attached to the positioned ticket.
    bool adicionarAnexo(const QString& caminho);
    // "Download Arquivo": the attachment downloaded through the program into a folder of this user's own (the
    // runtime folder's "varnek-anexos"), under a name of its own; returns the file's path for the desktop to open.
    // No address with the key ever leaves the program.
    QString baixarAnexo(const AnexoTicket& anexo) const;

private:
    void atualizar(int numero);

    ClienteRedmine m_cliente;
    QString m_codEmpresa, m_usuario;
};
