#pragma once
#include "framework/LogAlteracoes.h"

#include <QDateTime>

class Query;

// How many first characters of each value a writer keeps (-1: the whole value).
struct TamanhosLog
{
    int chave, tabela, campo, usuario, valores;
};
inline constexpr TamanhosLog kTamanhosDmGlobal{30, 25, 30, 20, 100};
inline constexpr TamanhosLog kTamanhosDmLog{30, -1, -1, 20, 100};

// The statement of the log procedure "GRAVALOG".
QString instrucaoGravaLog();
// Executes the procedure once with the entry, its values cut to the writer's lengths.
void gravarEntradaLog(Query& stpGravarLog, const EntradaLog& entrada, const QString& usuario, const QDateTime& data,
                      const TamanhosLog& tamanhos);
