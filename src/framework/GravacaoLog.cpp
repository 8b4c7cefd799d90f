/*
 * Holds the log procedure's statement and the routine that binds one entry to it and executes it,
 * each text cut to the lengths of the writer in use; TDmGlobal and TdmLog share it with different
 * length sets.
 */
#include "framework/GravacaoLog.h"

#include "platform/db/Query.h"

namespace {

QString cortar(const QString& valor, int tamanho)
{
    // A negative length keeps the whole value; otherwise at most that many first characters are
    // kept, so a 40-character key with length 30 keeps its first 30.
    return tamanho < 0 ? valor : valor.left(tamanho);
}

} // namespace

QString instrucaoGravaLog()
{
    return QStringLiteral("EXECUTE PROCEDURE GRAVALOG(:CHAVE, :ARQ, :CAMPO, :USUARIO, :DATA, :VRANT, :VRATU)");
}

void gravarEntradaLog(Query& stpGravarLog, const EntradaLog& entrada, const QString& usuario, const QDateTime& data,
                      const TamanhosLog& tamanhos)
{
    stpGravarLog.setParam(QStringLiteral("CHAVE"), cortar(entrada.chave, tamanhos.chave));
    stpGravarLog.setParam(QStringLiteral("ARQ"), cortar(entrada.tabela, tamanhos.tabela));
    stpGravarLog.setParam(QStringLiteral("CAMPO"), cortar(entrada.campo, tamanhos.campo));
    stpGravarLog.setParam(QStringLiteral("USUARIO"), cortar(usuario, tamanhos.usuario));
    // The date is bound as given, with no cutting.
    stpGravarLog.setParam(QStringLiteral("DATA"), data);
    stpGravarLog.setParam(QStringLiteral("VRANT"), cortar(entrada.antes, tamanhos.valores));
    stpGravarLog.setParam(QStringLiteral("VRATU"), cortar(entrada.depois, tamanhos.valores));
    stpGravarLog.execSql();
}
