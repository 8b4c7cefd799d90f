#include "ValidacaoEnvio.h"

QString validarEnvio(const QString& senhaSmtp, int quantidadeDestinatarios, const QString& assunto)
{
    if (senhaSmtp.trimmed().isEmpty())
        return QStringLiteral("Informe a Senha do SMTP.");
    if (quantidadeDestinatarios == 0)
        return QStringLiteral("O campo Enviar Para deve ser preenchido!");
    if (assunto.trimmed().isEmpty())
        return QStringLiteral("O campo Assunto deve ser preenchido!");
    return {};
}
