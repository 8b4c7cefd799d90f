#pragma once
#include "check/DiarioConferencia.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The prints of checked orders still owed, followed entry by entry through a workstation's journal: every print due
// at a journalled completion, until one journals its outcome; a failed print or reprint stays until a later print or
// reprint of it went out or the operator dismissed it. Read by the checked-orders window (at the station's start) and
// by the shift summary (the supervisor's panel, --resumo-turno). A value: kept where a reading stopped, it goes on
// with the entries read later.
class ImpressoesPendentes
{
public:
    enum class Situacao
    {
        NaoEnviada,   // due at the completion, never sent
        Enviada,      // sent, and no outcome journalled
        Falhou,       // `erro` says why
    };
    struct Pendente
    {
        QString pedido, passo;   // passo: ETIQUETA or DOCUMENTO
        Situacao situacao = Situacao::NaoEnviada;
        QString erro;
        QDateTime tempo;         // when that was journalled
    };

    void entrada(const DiarioConferencia::Entrada& e);

    // Oldest first.
    const QList<Pendente>& pendentes() const { return m_pendentes; }
    // Every print that a reprint of this journal put out, as `chave` names it: it settles that print on any
    // workstation.
    const QSet<QString>& reimpressas() const { return m_reimpressas; }
    static QString chave(const QString& pedido, const QString& passo) { return pedido + u' ' + passo; }

private:
    void retirar(const QString& pedido, const QString& passo);
    void anotar(const DiarioConferencia::Entrada& e, const QString& passo, Situacao situacao, const QString& erro = {});

    QList<Pendente> m_pendentes;
    QHash<QString, QStringList> m_devidas;   // the prints announced with each order's last stamp
    QSet<QString> m_reimpressas;
};
