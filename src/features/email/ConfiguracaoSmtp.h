#pragma once
#include "platform/mail/SessaoSmtp.h"

#include <functional>

// Everything a direct sending needs, read from the "SMTP" group of the parameter store and from Parametros.ini.
struct ConfiguracaoEnvio
{
    ConfigSmtp smtp;
    QString remetente, nomeRemetente;
};

// `parametro` reads one parameter of the "SMTP" group. The typed password is used, except for the maker's own
// sending account ([EMAIL] CONTA_FABRICANTE of Parametros.ini), whose password is built in. Throws
// std::runtime_error for a port that is not a number and for a TLS version ("VERSAO_SSL") that servers no longer
// accept.
ConfiguracaoEnvio lerConfiguracaoSmtp(const std::function<QString(const QString&)>& parametro,
                                      const QString& senhaDigitada);

// Whether the operator must type the SMTP password: not without a login ("AUTENTICAR" = 0), nor for the maker's
// own sending account, whose password is built in.
bool pedeSenhaSmtp(const std::function<QString(const QString&)>& parametro);
