#pragma once
#include <QString>
#include <QStringList>

class IniFile;

// Where the tracker and the maker's services are, from the [REDMINE] section of Parametros.ini.
struct ConfiguracaoRedmine
{
    QString chave;           // KEY: the support employee's personal tracker key
    QString urlRedmine;      // URL: the tracker's base address, ending in "/" unless it has a query
    QString urlIntegracao;   // URL_INTEGRACAO: the integration service's base address
    QString urlEmail;        // URL_EMAIL: the e-mail validation service's base address
    QString palavraToken;    // PALAVRA_TOKEN: the word shared with the maker's services
    int tempoLimiteMs = 30000;   // TEMPO_LIMITE (seconds): the longest a request may take
    int tempoLeituraMs = 10000;  // TEMPO_LEITURA (seconds): the longest the server may stay silent
    QStringList avisos;          // settings taken otherwise than written, one text each
};

// The longest TEMPO_LIMITE and TEMPO_LEITURA taken, in seconds: a larger value is taken as this one (and said in
// `avisos`); an empty, zero, negative or non-numeric value is the default.
inline constexpr int TempoMaximoRedmineS = 3600;

ConfiguracaoRedmine lerConfiguracaoRedmine(const IniFile& ini);

// The configuration of the installation's Parametros.ini; each of its warnings is shown once per run of the
// program (an alert).
ConfiguracaoRedmine configuracaoRedmine();
