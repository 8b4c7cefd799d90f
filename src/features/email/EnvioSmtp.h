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
// to a server that offers SMTPUTF8. A message the server received whole but never confirmed is logged as "não
// confirmado" (it may have been delivered) and never sent again; the wait for that confirmation is logged as it
// goes. When the program is asked to end, the message under way stops within a second and no other is tried.
void enviarEmailsSmtp(const ConfiguracaoEnvio& configuracao, const QStringList& destinatarios, const Email& email,
                      const std::function<void(const QString&)>& log);
