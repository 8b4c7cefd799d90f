#pragma once
#include "features/email/ConfiguracaoSmtp.h"

#include <QStringList>

struct Email
{
    QString assunto, html, anexo;
};

// Sends one copy of the e-mail to each recipient in order over one connection, logging each line at once through
// `log`. A failure to connect or log in throws std::runtime_error before any recipient is tried; a failure for one
// recipient is logged and the next one is tried. Every address is checked first (problemaEnderecoEmail): a bad
// recipient is logged as failed with the reason, a bad sender ends the sending; an address outside ASCII goes only
// to a server that offers SMTPUTF8.
void enviarEmailsSmtp(const ConfiguracaoEnvio& configuracao, const QStringList& destinatarios, const Email& email,
                      const std::function<void(const QString&)>& log);
