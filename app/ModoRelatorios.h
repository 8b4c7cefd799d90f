#pragma once
#include <QString>

// "varnek --relatorios FORMULARIO [CODIGO]": support access to a screen's reports on the installation's database.
// Without CODIGO the screen's report list and its preview (print, batch printing, e-mail) until the list is closed;
// with CODIGO the template designer on that report. Returns the process exit code.
int relatoriosMain(const QString& formulario, const QString& codigo);

class TSistema;

// The same windows on `sistema`'s database, for a screen's "Gerenciador de Relatórios": the report list of the
// screen's report key `formulario` (or the designer on `codRelatorio` when it is not 0); returns when they close.
void abrirRelatorios(TSistema& sistema, const QString& formulario, int codRelatorio = 0);
