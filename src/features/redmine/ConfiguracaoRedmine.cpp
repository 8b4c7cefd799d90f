#include "features/redmine/ConfiguracaoRedmine.h"

#include "platform/ini/IniFile.h"

namespace {

const QString Secao = QStringLiteral("REDMINE");

QString endereco(const IniFile& ini, const QString& chave)
{
    QString url = ini.readString(Secao, chave, {});
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

int milissegundos(const IniFile& ini, const QString& chave, int padraoSegundos)
{
    const int segundos = ini.readInteger(Secao, chave, padraoSegundos);
    return (segundos > 0 ? segundos : padraoSegundos) * 1000;
}

} // namespace

ConfiguracaoRedmine lerConfiguracaoRedmine(const IniFile& ini)
{
    ConfiguracaoRedmine c;
    c.chave = ini.readString(Secao, QStringLiteral("KEY"), {});
    c.urlRedmine = endereco(ini, QStringLiteral("URL"));
    c.urlIntegracao = endereco(ini, QStringLiteral("URL_INTEGRACAO"));
    c.urlEmail = endereco(ini, QStringLiteral("URL_EMAIL"));
    c.palavraToken = ini.readString(Secao, QStringLiteral("PALAVRA_TOKEN"), {});
    c.tempoLimiteMs = milissegundos(ini, QStringLiteral("TEMPO_LIMITE"), 30);
    c.tempoLeituraMs = milissegundos(ini, QStringLiteral("TEMPO_LEITURA"), 10);
    return c;
}

ConfiguracaoRedmine configuracaoRedmine()
{
    return lerConfiguracaoRedmine(IniFile(caminhoParametrosIni()));
}
