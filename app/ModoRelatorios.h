#pragma once
#include <QString>

// "varnek --relatorios FORMULARIO [CODIGO]": support access to a screen's reports on the installation's database.
// Without CODIGO the screen's report list and its preview (print, batch printing, e-mail) until the list is closed;
// with CODIGO the template designer on that report. Returns the process exit code.
int relatoriosMain(const QString& formulario, const QString& codigo);
