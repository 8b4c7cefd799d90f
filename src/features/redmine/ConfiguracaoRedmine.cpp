#include "features/redmine/ConfiguracaoRedmine.h"

#include "platform/ini/IniFile.h"
#include "platform/ui/MessageBoxes.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString Secao = QStringLiteral("REDMINE");

QString endereco(const IniFile& ini, const QString& chave)
{
    // A query of the address stays at its end: the request's path goes before it (enderecoServico).
    QString url = ini.readString(Secao, chave, {});
    if (!url.isEmpty() && !url.contains(QLatin1Char('?')) && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

// Seconds as milliseconds that fit an int: a huge value would wrap around to a time limit already passed.
int milissegundos(const IniFile& ini, const QString& chave, int padraoSegundos, QStringList& avisos)
{
    const QString texto = ini.readString(Secao, chave, {}).trimmed();
    bool ok = false;
    const qlonglong segundos = texto.toLongLong(&ok);
    static const QRegularExpression soDigitos(QStringLiteral("^\\+?[0-9]+$"));
    const bool grandeDemais = ok ? segundos > TempoMaximoRedmineS : soDigitos.match(texto).hasMatch();
    if (grandeDemais) {
        avisos << QStringLiteral("[REDMINE] %1=%2 no Parametros.ini passa do máximo de %3 segundos: usado %3.")
                      .arg(chave, texto, QString::number(TempoMaximoRedmineS));
        return TempoMaximoRedmineS * 1000;
    }
    return (ok && segundos > 0 ? int(segundos) : padraoSegundos) * 1000;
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
    c.tempoLimiteMs = milissegundos(ini, QStringLiteral("TEMPO_LIMITE"), 30, c.avisos);
    c.tempoLeituraMs = milissegundos(ini, QStringLiteral("TEMPO_LEITURA"), 10, c.avisos);
    return c;
}

ConfiguracaoRedmine configuracaoRedmine()
{
    ConfiguracaoRedmine c = lerConfiguracaoRedmine(IniFile(caminhoParametrosIni()));
    // Every tracker window reads the settings again: the operator hears of a wrong value once, not at each one.
    static QSet<QString> ditos;
    for (const QString& aviso : c.avisos)
        if (!ditos.contains(aviso)) {
            ditos.insert(aviso);
            MessageBoxes::current().alerta(aviso);
        }
    return c;
}
