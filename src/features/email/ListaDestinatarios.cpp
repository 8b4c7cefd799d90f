/*
 * Keeps the recipients in a RecordSet indexed by ENDERECO, which the screen's grid and enderecos
 * both read. adicionar trims, lower-cases and checks for duplicates before it checks the address.
 * removerAtual acts on whichever row is current in the record set.
 */
#include "ListaDestinatarios.h"

#include "features/email/EnderecoEmail.h"

#include <stdexcept>

ListaDestinatarios::ListaDestinatarios()
{
    // As long as the longest address the check lets through: a field cut shorter would send to another address.
    m_registros.addField({QStringLiteral("ENDERECO"), FieldType::String, kMaiorEnderecoEmail});
    m_registros.addField({QStringLiteral("TIPO"), FieldType::String, 50});
    m_registros.createDataSet();
    m_registros.setLogChanges(false);
    m_registros.setIndexFieldNames(QStringLiteral("ENDERECO"));
}

bool ListaDestinatarios::adicionar(const QString& endereco, const QString& tipo)
{
    const QString chave = endereco.trimmed().toLower();
    if (chave.isEmpty() || m_registros.locate(QStringLiteral("ENDERECO"), {chave}))
        return false;
    const QString problema = problemaEnderecoEmail(chave);
    if (!problema.isEmpty())
        throw std::invalid_argument(recusaEnderecoEmail(chave, problema).toStdString());
    m_registros.appendRecord({chave, tipo});
    return true;
}

void ListaDestinatarios::removerAtual()
{
    if (!m_registros.isEmpty())
        m_registros.remove();
}

QStringList ListaDestinatarios::enderecos() const
{
    QStringList lista;
    const int coluna = m_registros.fieldIndex(QStringLiteral("ENDERECO"));
    // Rows are read by position, in the order of the ENDERECO index.
    for (int linha = 0; linha < m_registros.recordCount(); ++linha)
        lista << m_registros.textAt(linha, coluna);
    return lista;
}
