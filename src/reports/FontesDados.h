#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class RecordSet;

// The datasets a report sees, by their engine names ("frxDBDataset1", "frxItens"): a record set of its own, or the
// nested record set of a master's current row (a DataSet field), which follows the master row by row.
class FontesDados {
public:
    void definir(const QString& nome, RecordSet* registros);
    void definirAninhado(const QString& nome, RecordSet* mestre, const QString& campo);

    bool conhece(const QString& nome) const;
    QStringList nomes() const;                        // in the order declared
    // The record set behind the name; for a nested one, the detail set of the master's current row (nullptr while
    // the master has no row). Unknown names give nullptr.
    RecordSet* registros(const QString& nome) const;
    RecordSet* mestre(const QString& nome) const;     // nullptr for a dataset of its own

    // A descending sort specification: the report reads the set from its last row to its first.
    void definirDecrescente(const QString& nome, bool decrescente);
    bool decrescente(const QString& nome) const;

    // Every value of a field, in the order the report reads the set, without moving its cursor.
    QStringList linhas(const QString& nome, const QString& campo) const;

private:
    struct Fonte {
        RecordSet* registros = nullptr;
        RecordSet* mestre = nullptr;
        QString campo;
        bool decrescente = false;
    };
    const Fonte* fonte(const QString& nome) const;

    QStringList m_ordem;
    QHash<QString, Fonte> m_fontes;   // by upper-case name
};
