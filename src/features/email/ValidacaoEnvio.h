#pragma once
#include <QString>

// The checks before "Enviar Emails", in their order: the first failing one's warning, or an empty text. The
// password is asked for whatever the form of sending.
QString validarEnvio(const QString& senhaSmtp, int quantidadeDestinatarios, const QString& assunto);
