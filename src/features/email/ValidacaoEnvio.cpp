/*
 * Runs the checks before "Enviar Emails" in a fixed order and returns the first failing warning,
 * or an empty text when all pass.
 */
#include "ValidacaoEnvio.h"

QString validarEnvio(bool pedeSenha, const QString& senhaSmtp, int quantidadeDestinatarios, const QString& assunto)
{
    // A password made only of blanks counts as missing, but only when the chosen way of sending
    // asks for one.
    if (pedeSenha && senhaSmtp.trimmed().isEmpty())
        return QStringLiteral("Informe a Senha do SMTP.");
    if (quantidadeDestinatarios == 0)
        return QStringLiteral("O campo Enviar Para deve ser preenchido!");
    // Like the password, a subject of only blanks is refused; the recipient count is checked
    // before it.
    if (assunto.trimmed().isEmpty())
        return QStringLiteral("O campo Assunto deve ser preenchido!");
    return {};
}
