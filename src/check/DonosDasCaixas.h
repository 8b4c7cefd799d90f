#pragma once
#include "check/DiarioConferencia.h"

#include <QHash>
#include <QString>

// Which order each unit box was counted for, as the journal tells: a box counted for an order belongs to it until
// that order is given up ("F2 - Desistir", a resumption declined). A box scanned into another order is refused
// naming its order, instead of being counted twice or passing for a product the order lacks.
class DonosDasCaixas
{
public:
    // Starts from the journal's recent entries.
    void carregar(const DiarioConferencia& diario);
    // Follows one entry as it is journalled.
    void anotar(const DiarioConferencia::Entrada& entrada);
    // The order the box `codigo` (its digits without leading zeros) was counted for; empty when none.
    QString dono(const QString& codigo) const { return m_dono.value(codigo); }

private:
    QHash<QString, QString> m_dono;
};
