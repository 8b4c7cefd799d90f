#pragma once
#include <QString>

// The check screen's name for its parameter editor (its component name in upper case).
inline const QString kTelaConferencia = QStringLiteral("FRMCONFERENCIA");
// Its title, as the operator reads it on the window.
inline const QString kTituloTelaConferencia = QStringLiteral("Conferência de Itens do Pedido - Ecommerce");

// Declares the parameters the check screen reads when it is created, for the screen-parameter editor.
void declararParametrosConferencia();
