#pragma once
#include <QString>

// The check of one e-mail address before it is used in an SMTP command or a header. Addresses come from the ERP's
// tables (customers, suppliers, representatives), from the SMTP settings and from what the operator types: a line
// break in one would add commands to the conversation with the mail server, so nothing but one plain address passes.
//
// Pure functions of their argument: no I/O, no state.

// The longest address that passes the check (RFC 5321's limit of a path, less its angle brackets).
inline constexpr int kMaiorEnderecoEmail = 254;

// Why the address cannot be used, or an empty text when it can: exactly one address of the form local@domain (at
// most 254 characters, local part up to 64), no control or blank characters, no list or display-name syntax, the
// local part a dot-atom and the domain dot-separated labels of letters, digits and hyphens. Letters outside ASCII
// are allowed (they need a server that takes SMTPUTF8, see precisaSmtpUtf8).
QString problemaEnderecoEmail(const QString& endereco);

// Whether the address has a character outside ASCII, so it can only go to a server that offers SMTPUTF8.
bool precisaSmtpUtf8(const QString& endereco);

// The address as it can be shown on one line of a message or log: control characters written as \r, \n, \t or
// \xNN, and cut after 100 characters.
QString enderecoVisivel(const QString& endereco);

// The operator's text refusing the address: "Endereço de e-mail inválido "<visible address>": <reason>".
QString recusaEnderecoEmail(const QString& endereco, const QString& motivo);
