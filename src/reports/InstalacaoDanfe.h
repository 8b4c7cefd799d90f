#pragma once
#include <QString>

class Connection;

// The DANFE template's file name in REPORTS (NOMEARQUIVO_RP).
extern const QString kArquivoModeloDanfe;

// Stores the built-in DANFE template in REPORTS as a standard report of the check screen. A row of the same file
// name for that screen gets the template again and keeps its code; otherwise a new row takes the next code of
// COD_REPORTS. Returns the code. Database errors go to the caller.
int instalarModeloDanfe(Connection& conexao);

// Points the check screen's document report (PARAM CONF_ITENS_PEDIDO / CODRELATORIO_A_IMPRIMIR) at `codigo` and
// returns the value it held before (empty when there was none). Database errors go to the caller.
QString apontarModeloDanfe(Connection& conexao, int codigo);
