/*
 * Writes one activity-log entry on the connection given at construction, asking the server for its
 * current time before each write and passing the stored user and the kTamanhosDmLog lengths to the
 * shared writer.
 */
#include "framework/DLog.h"

#include "framework/GravacaoLog.h"

TdmLog::TdmLog(QObject* owner, Connection* conexao, const QString& usuario)
    : QObject(owner), sqlDataServidor(conexao), stpGravarLog(conexao), m_usuario(usuario)
{
    setObjectName(QStringLiteral("dmLog"));
    sqlDataServidor.setSql(QStringLiteral("select CURRENT_TIMESTAMP from RDB$DATABASE"));
    stpGravarLog.setSql(instrucaoGravaLog());
}

void TdmLog::WriteLog(const QString& chave, const QString& tabela, const QString& campo, const QString& valorAnterior,
                      const QString& valorAtual)
{
    // The time is read again for every entry, so each one carries the server's clock at that call.
    sqlDataServidor.open();
    const QDateTime agora = sqlDataServidor.value(0).toDateTime();
    sqlDataServidor.close();
    gravarEntradaLog(stpGravarLog, {chave, tabela, campo, valorAnterior, valorAtual}, m_usuario, agora,
                     kTamanhosDmLog);
}
