#pragma once
#include <QString>

// Addresses of the tracker and the maker's services carry secrets in their query (the personal key, a token) and
// sometimes a password before the host. Messages, logs and the journal show addresses and servers' answers only
// through these functions, which put "***" where a secret was.

// The URL with the values of its secret query parameters (key, api_key, token, password, senha, ... in any letter
// case) and its user-info password replaced by "***". Text that is not a URL comes back with the same treatment
// of anything that looks like "name=value" after a "?" or "&".
QString urlParaMensagem(const QString& url);

// `texto` with every secret of `url` (as written in the URL and decoded) replaced by "***": for texts that may
// repeat the address, such as a library's error or a server's answer.
QString semSegredosDaUrl(QString texto, const QString& url);
