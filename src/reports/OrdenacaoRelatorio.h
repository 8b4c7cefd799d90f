#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

class Connection;
class FontesDados;
class RecordSet;

// A sort specification: field names joined by ";", and " @DESC" anywhere in the text for a descending order of the
// whole index ("NOME;CIDADE @DESC").
struct EspecificacaoOrdenacao {
    QString campos;          // "NOME;CIDADE", without the marker, trimmed
    bool decrescente = false;

    static EspecificacaoOrdenacao ler(const QString& texto);
    QStringList listaCampos() const;
};

// Applies a specification to a record set the report reads under `nome`: its index is cleared and, unless the
// specification is empty, made of the named fields (a descending specification makes the report read the set from
// its end). An unknown field raises the record set's error after the index was cleared.
void aplicarOrdenacao(RecordSet& registros, FontesDados& fontes, const QString& nome, const QString& especificacao);

// One row of REPORTS_ORDENACAO: the stored sort of one dataset of a report, and (in memory only) the dataset's order
// before the report ran.
struct LinhaOrdenacao {
    int id = 0;
    int codReports = 0;
    QString frxUserName;
    QString ordenacao;
    QString ordemOrig;
};

// The rows of a report, keyed by FRX_USER_NAME_RO.
QMap<QString, LinhaOrdenacao> carregarOrdenacoes(Connection& conexao, int codReports);
