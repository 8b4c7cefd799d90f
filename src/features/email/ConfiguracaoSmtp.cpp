#include "ConfiguracaoSmtp.h"

#include "platform/ini/IniFile.h"

#include <stdexcept>

namespace {

const char* const kSenhaContaFabricante = "quibrantestovelas";

int inteiro(const QString& nome, const QString& valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido (parâmetro %2 do grupo SMTP).")
                                     .arg(valor, nome).toStdString());
    return n;
}

// Empty and "2.3" asked for the negotiated protocol, which today means TLS 1.2 or later. "3" (TLS 1.0) and "2"
// (SSL 2) are refused by current servers and by the system's TLS library: say so instead of failing obscurely.
void verificarVersaoTls(const QString& versao)
{
    const QString v = versao.trimmed();
    if (v.isEmpty() || v == QLatin1String("2.3"))
        return;
    throw std::runtime_error(
        QStringLiteral("A versão de SSL \"%1\" (parâmetro VERSAO_SSL do grupo SMTP) é obsoleta e não é aceita. "
                       "Deixe o parâmetro vazio ou use 2.3 para negociar a versão segura.")
            .arg(v).toStdString());
}

} // namespace

namespace {

bool contaDoFabricante(const IniFile& ini, const QString& usuario)
{
    const QString conta = ini.readString(QStringLiteral("EMAIL"), QStringLiteral("CONTA_FABRICANTE"), {});
    return !conta.isEmpty() && usuario.trimmed().compare(conta, Qt::CaseInsensitive) == 0;
}

} // namespace

bool pedeSenhaSmtp(const std::function<QString(const QString&)>& parametro)
{
    bool ok = false;
    const int autenticar = parametro(QStringLiteral("AUTENTICAR")).trimmed().toInt(&ok);
    // A value that is not a number is told when the sending reads it; until then the field stays asked for.
    if (ok && autenticar == 0)
        return false;
    return !contaDoFabricante(IniFile(caminhoParametrosIni()), parametro(QStringLiteral("USUARIO")));
}

ConfiguracaoEnvio lerConfiguracaoSmtp(const std::function<QString(const QString&)>& parametro,
                                      const QString& senhaDigitada)
{
    const IniFile ini(caminhoParametrosIni());
    ConfiguracaoEnvio c;
    c.smtp.host = parametro(QStringLiteral("HOST")).trimmed();
    c.smtp.porta = inteiro(QStringLiteral("PORTA"), parametro(QStringLiteral("PORTA")));
    c.smtp.usuario = parametro(QStringLiteral("USUARIO")).trimmed();
    c.smtp.tlsImplicito = parametro(QStringLiteral("SSL")).trimmed() == QLatin1String("S");
    if (c.smtp.tlsImplicito)
        verificarVersaoTls(parametro(QStringLiteral("VERSAO_SSL")));
    c.smtp.autenticar = inteiro(QStringLiteral("AUTENTICAR"), parametro(QStringLiteral("AUTENTICAR"))) != 0;
    c.smtp.senha = contaDoFabricante(ini, c.smtp.usuario) ? QString::fromLatin1(kSenhaContaFabricante) : senhaDigitada;
    c.smtp.certificados = ini.readString(QStringLiteral("EMAIL"), QStringLiteral("CERTIFICADOS"), {});
    c.remetente = parametro(QStringLiteral("EMAIL_REMETENTE")).trimmed();
    c.nomeRemetente = parametro(QStringLiteral("NOME_REMETENTE")).trimmed();
    return c;
}
