#pragma once
#include <QString>

// The checks before "Enviar Emails", in their order: the first failing one's warning, or an empty text. The
// password is checked only when the sending needs one typed (pedeSenha: SMTP with a login, see pedeSenhaSmtp).
QString validarEnvio(bool pedeSenha, const QString& senhaSmtp, int quantidadeDestinatarios, const QString& assunto);
