#pragma once
#include "platform/dataset/RecordSet.h"

#include <QStringList>

// The recipients of one sending: ENDERECO (lower case, listed once, in address order) and TIPO ("Cliente",
// "Fornecedor", "Representante" or "Manual"). The record set is what the screen's grid shows.
class ListaDestinatarios
{
public:
    ListaDestinatarios();

    // Adds the address (trimmed, in lower case); an empty or already listed address is skipped. True when added.
    // An address that cannot be used (problemaEnderecoEmail) is not listed: throws std::invalid_argument with the
    // operator's text naming it.
    bool adicionar(const QString& endereco, const QString& tipo);
    // Removes the current row, if any.
    void removerAtual();
    QStringList enderecos() const;
    int quantidade() const { return m_registros.recordCount(); }

    RecordSet& registros() { return m_registros; }

private:
    RecordSet m_registros;
};
