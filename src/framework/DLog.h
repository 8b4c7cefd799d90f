#pragma once
#include "platform/db/Query.h"

#include <QObject>

// Writes single activity-log entries over its own connection for one user; created for one entry and freed after.
class TdmLog : public QObject
{
    Q_OBJECT
public:
    TdmLog(QObject* owner, Connection* conexao, const QString& usuario);

    // The entry with the server's time at this moment; the key and the values are cut to 30 and 100 characters,
    // the user to 20, the table and field kept whole.
    void WriteLog(const QString& chave, const QString& tabela, const QString& campo, const QString& valorAnterior,
                  const QString& valorAtual);

    Query sqlDataServidor;   // "select CURRENT_TIMESTAMP from RDB$DATABASE"
    Query stpGravarLog;      // "GRAVALOG"

private:
    QString m_usuario;
};
