#pragma once
// A query written as a template:
//   TKSSQLQuery q(conexao);
//   q.definirModelo({"SELECT COD_CL, NOME_CL FROM CLIENTE", "ORDER BY NOME_CL"});
//   q.Criteria().Add("NOME_CRITERIA", "NOME_CL LIKE '%[NOME_PARAM]%'", false);
//   q.StringParams().Find("NOME_PARAM")->Value = texto;
//   q.CriterionByName("NOME_CRITERIA")->Enabled = !texto.isEmpty();
//   q.ApplyCriteria();
//   q.abrirModelo();
// "[NAME]" placeholders are filled by text; a value that lands inside a quoted literal has its quotes doubled, so
// it stays one literal (a search for O'Brien finds O'Brien), and one inside a quoted identifier likewise. Quotes,
// comments and identifiers are read as the engine reads them (percorrerSql). Outside quotes the value goes in as
// written.
// The template (definirModelo) is not the statement: setSql, inherited from Query, sets the statement's text
// itself, and ApplyCriteria builds it from the template.
#include "platform/db/Query.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TStringParam
{
    QString Name;    // as written between the brackets
    QString Value;
};

class TStringParams
{
public:
    int Count() const { return int(m_itens.size()); }
    TStringParam& Items(int i) { return m_itens[i]; }
    const TStringParam& Items(int i) const { return m_itens[i]; }
    // The first item with that name, letter case ignored; nullptr when none.
    TStringParam* Find(const QString& name);
    void Clear() { m_itens.clear(); }
    // Appends the name unless an item has exactly that name.
    void Acrescentar(const QString& name);

private:
    QList<TStringParam> m_itens;
};

class TCriterionItem
{
public:
    TCriterionItem(const QString& name = {}, const QString& criterion = {}, bool enabled = true);
    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name.trimmed(); }
    bool Enabled = true;
    QString Criterion;   // an SQL condition, placeholders allowed

private:
    QString m_name;
};

class TCriteria
{
public:
    TCriterionItem& Add(const QString& name = {}, const QString& criterion = {}, bool enabled = true);
    int Count() const { return int(m_itens.size()); }
    TCriterionItem& Items(int i) { return m_itens[i]; }
    const TCriterionItem& Items(int i) const { return m_itens[i]; }
    TCriterionItem* Find(const QString& name);   // letter case ignored; nullptr when none

private:
    QList<TCriterionItem> m_itens;
};

class TKSSQLQuery : public Query
{
public:
    explicit TKSSQLQuery(Connection* connection = nullptr);

    const QStringList& modelo() const { return m_template; }
    // Discards every placeholder value; replaces (and closes) the template only when the text differs.
    void definirModelo(const QStringList& lines);
    TCriteria& Criteria() { return m_criteria; }
    const TCriteria& Criteria() const { return m_criteria; }
    void setCriteria(const TCriteria& criteria);   // copies the items, then scans them for placeholders
    TStringParams& StringParams() { return m_params; }
    TCriterionItem* CriterionByName(const QString& name) { return m_criteria.Find(name); }

    // Builds the statement from the template, the enabled criteria and the placeholder values.
    void ApplyCriteria();
    // Opens the statement, built first from the template when the query has no criteria at all.
    void abrirModelo();

private:
    void scanPlaceholders();

    QStringList m_template;
    TCriteria m_criteria;
    TStringParams m_params;
};

// The statement ApplyCriteria builds, as lines.
QStringList montarInstrucao(const QStringList& modelo, const QList<TCriterionItem>& criteriosAtivos,
                            const TStringParams& valores);
