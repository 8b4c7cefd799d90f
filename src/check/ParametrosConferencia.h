#pragma once
#include <QString>

// The check screen's name for its parameter editor (its component name in upper case).
inline const QString kTelaConferencia = QStringLiteral("FRMCONFERENCIA");

// Declares the parameters the check screen reads when it is created, for the screen-parameter editor.
void declararParametrosConferencia();
