#pragma once
// A record set that carries its own template query and applies its changes to the statement's table:
//   TKSClientDataSet cds;
//   cds.setSQLConnection(conexao);
//   cds.definirModelo({"select COD_CL, NOME_CL from CLIENTE where COD_CL > :MINIMO"});
//   cds.setParam("MINIMO", 0);
//   cds.setKeyFields({"COD_CL"});
//   cds.Open();
//   ... edit, append, remove, post ...
//   cds.ApplyUpdates();   // one transaction: every change or none
#include "framework/KSSQLQuery.h"
#include "platform/dataset/RecordSet.h"

#include <QHash>
#include <QStringList>
#include <functional>

class TKSClientDataSet : public RecordSet
{
    Q_OBJECT
public:
    explicit TKSClientDataSet(QObject* parent = nullptr);

    // After a record is put in edit mode or inserted, and after a post and a cancel.
    std::function<void(TKSClientDataSet&)> OnStateChanged;

    const QStringList& modelo() const { return m_query.modelo(); }
    void definirModelo(const QStringList& lines) { m_query.definirModelo(lines); }
    Connection* SQLConnection() const { return m_query.connection(); }
    void setSQLConnection(Connection* c) { m_query.setConnection(c); }
    TCriteria& Criteria() { return m_query.Criteria(); }
    void setCriteria(const TCriteria& criteria) { m_query.setCriteria(criteria); }
    TStringParams& StringParams() { return m_query.StringParams(); }
    TCriterionItem* CriterionByName(const QString& name) { return m_query.CriterionByName(name); }
    void ApplyCriteria() { m_query.ApplyCriteria(); }
    const TKSSQLQuery& InternalQuery() const { return m_query; }

    // Colon parameters of the statement, handed to the internal query when the data is fetched.
    void setParam(const QString& name, const QVariant& value) { m_params.insert(name.toUpper(), value); }

    // Fields that locate a record on update and delete, by their values as loaded (letter case ignored).
    const QStringList& KeyFields() const { return m_keyFields; }
    void setKeyFields(const QStringList& names) { m_keyFields = names; }
    bool IsKeyField(const QString& field) const;

    // Fetches the rows through the internal provider.
    void Open();
    // Writes the pending changes to the statement's table in one transaction, with bound values: an UPDATE,
    // INSERT or DELETE per changed record, located by the key fields. The first failure undoes them all and is
    // thrown with the database's message; the change log then stays as it was.
    void ApplyUpdates();
    // The table the changes are written to: the first one after FROM in the built statement.
    QString TabelaAtualizada() const;

private:
    TKSSQLQuery m_query;
    QStringList m_keyFields;
    QHash<QString, QVariant> m_params;
};
