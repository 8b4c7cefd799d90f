/*
 * Keeps the datasets a report can name, found without regard to case by upper-casing the name;
 * each one is either a record set stored as given or a master plus field whose nested set is asked
 * of the master on every lookup. definir and definirAninhado add or replace entries, registros
 * resolves a name to a set, and linhas reads one column through it, reversing it for a descending
 * set. Nothing here deletes the record sets.
 */
#include "reports/FontesDados.h"

#include "platform/dataset/RecordSet.h"
#include "reports/ERelatorio.h"

#include <algorithm>

void FontesDados::definir(const QString& nome, RecordSet* registros)
{
    // The check comes before the insert so that redefining a name keeps its first place in
    // m_ordem, with the spelling first given: "itens" and then "ITENS" list "itens" once.
    if (!m_fontes.contains(nome.toUpper()))
        m_ordem << nome;
    // Replaces any earlier entry whole, so a redefined name loses its nested link and its
    // descending flag.
    m_fontes.insert(nome.toUpper(), Fonte{registros, nullptr, {}, false});
}

void FontesDados::definirAninhado(const QString& nome, RecordSet* mestre, const QString& campo)
{
    if (!m_fontes.contains(nome.toUpper()))
        m_ordem << nome;
    m_fontes.insert(nome.toUpper(), Fonte{nullptr, mestre, campo, false});
}

const FontesDados::Fonte* FontesDados::fonte(const QString& nome) const
{
    const auto it = m_fontes.constFind(nome.toUpper());
    // Points into the hash, so it is good only until the next definir changes it.
    return it == m_fontes.constEnd() ? nullptr : &*it;
}

bool FontesDados::conhece(const QString& nome) const { return fonte(nome) != nullptr; }

QStringList FontesDados::nomes() const { return m_ordem; }

RecordSet* FontesDados::registros(const QString& nome) const
{
    const Fonte* f = fonte(nome);
    if (!f)
        return nullptr;
    if (!f->mestre)
        return f->registros;
    // A closed or empty master yields no detail set rather than one for a row that is not there.
    if (!f->mestre->isActive() || f->mestre->isEmpty())
        return nullptr;
    // Asked of the master on each call and not stored, so the result follows whatever row the
    // master is on at that moment.
    return f->mestre->nested(f->campo);
}

RecordSet* FontesDados::mestre(const QString& nome) const
{
    const Fonte* f = fonte(nome);
    return f ? f->mestre : nullptr;
}

void FontesDados::definirDecrescente(const QString& nome, bool decrescente)
{
    // An unknown name is ignored, so this has to follow definir, and a later definir clears it
    // again.
    auto it = m_fontes.find(nome.toUpper());
    if (it != m_fontes.end())
        it->decrescente = decrescente;
}

bool FontesDados::decrescente(const QString& nome) const
{
    const Fonte* f = fonte(nome);
    return f && f->decrescente;
}

QStringList FontesDados::linhas(const QString& nome, const QString& campo) const
{
    // Only an unknown name is an error; a known set that is closed or has no master row gives an
    // empty list.
    if (!conhece(nome))
        throw ERelatorio(QStringLiteral("O dataset \"%1\" não existe neste relatório.").arg(nome));
    const RecordSet* registros = this->registros(nome);
    QStringList valores;
    if (!registros || !registros->isActive())
        return valores;
    // The field is checked only once an active set is found, so a wrong field name goes unnoticed
    // while the set is closed.
    const int coluna = registros->fieldIndex(campo);
    if (coluna < 0)
        throw ERelatorio(QStringLiteral("O dataset \"%1\" não tem o campo \"%2\".").arg(nome, campo));
    // Reads by row index through textAt, leaving the cursor where it was.
    for (int linha = 0; linha < registros->recordCount(); ++linha)
        valores << registros->textAt(linha, coluna);
    // Rows A, B, C come out as C, B, A.
    if (decrescente(nome))
        std::reverse(valores.begin(), valores.end());
    return valores;
}
