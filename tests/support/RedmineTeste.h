#pragma once
#include "features/redmine/ConfiguracaoRedmine.h"
#include "features/redmine/RequisicaoRedmine.h"

#include <QFile>
#include <QString>

#include <stdexcept>

// The private Redmine that the CTest fixture "Redmine" starts (tests/support/redmine-fixture.sh) and the keys of
// the users its data script creates.
namespace redmine_teste {

inline const QString ChaveAnalista = QStringLiteral("a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5");   // user 5
inline const QString ChaveCoordenador = QStringLiteral("c17") + QString(37, QLatin1Char('c'));       // user 17
inline const QString ChaveSistema = QStringLiteral("7b3a9e0f51c2d84a6f0e29b7c5d13a8e4f6b2c90");     // user 9

// REDMINE_URL and REDMINE_ADMIN_KEY of the running fixture; throws when it is not running.
inline QString valor(const QString& nome)
{
    const QString arquivo = qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/redmine-teste/redmine.env");
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : f.readAll().split('\n'))
            if (linha.startsWith(nome.toLatin1() + '='))
                return QString::fromUtf8(linha.mid(nome.size() + 1));
    throw std::runtime_error(("The test Redmine is not running (" + arquivo + " missing): run these tests through "
                              "ctest, whose fixture test redmine_iniciar starts it, or start it with "
                              "tests/support/redmine-fixture.sh start BUILD/redmine-teste BUILD/redmine-cache")
                                 .toStdString());
}

// A configuration reaching the fixture with the given personal key.
inline ConfiguracaoRedmine configuracao(const QString& chave = ChaveAnalista)
{
    ConfiguracaoRedmine c;
    c.chave = chave;
    c.urlRedmine = valor(QStringLiteral("REDMINE_URL"));
    c.palavraToken = QStringLiteral("varnek");
    return c;
}

// An issue as the tracker keeps it, with its attachments and watchers, read with the administrator's key.
inline QJsonObject issueLida(int numero)
{
    HttpRequest r;
    r.url = valor(QStringLiteral("REDMINE_URL"))
            + QStringLiteral("issues/%1.json?include=attachments,watchers").arg(numero);
    r.headers.append({QByteArray("X-Redmine-API-Key"), valor(QStringLiteral("REDMINE_ADMIN_KEY")).toUtf8()});
    return consultar(r, QStringLiteral("Teste"))[QLatin1String("issue")].toObject();
}

} // namespace redmine_teste
