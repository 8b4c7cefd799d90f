#pragma once
#include "features/redmine/ClienteRedmine.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

struct NotaTicket
{
    int id = 0;
    ItemRedmine usuario;
    QString descricao;
    QDateTime criacao;
};

struct AnexoTicket
{
    int id = 0;
    QString nome;
    QString url;   // the attachment's content address
};

// A ticket as the search screen lists it.
struct TicketLido
{
    int numero = 0;
    ItemRedmine projeto, tipo, situacao, prioridade, autor, atribuido;
    QString titulo, descricao;
    QDate inicio;
    QDateTime criacao, atualizacao;
    // The values of the custom fields 4 (company code), 5 (user), 6 (e-mail) and 7 (system).
    QString chave, usuario, email, sistema;
    QList<NotaTicket> notas;      // messages with text only
    QList<AnexoTicket> anexos;    // without the screen picture
};

// Reads the "issue" object of one ticket fetched in full.
TicketLido lerTicket(const QJsonObject& issue);

// A tracker date ("yyyy-mm-dd", or with the time of day after it) read by character position, as local time.
QDateTime dataRedmine(const QString& texto);

// The description without its first screen-picture reference, trimmed.
QString descricaoSemImagem(const QString& descricao);
