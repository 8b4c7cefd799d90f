#pragma once
#include <QString>

// The installation folder: where Parametros.ini, bdados/, SQL/ and Email/ live. It is the folder named by the
// environment variable VARNEK_DIR when set (tests, demos, several installations on one machine), otherwise the
// folder of the running program. No trailing separator.
QString pastaInstalacao();
