#pragma once
#include "features/redmine/ConfiguracaoRedmine.h"
#include "support/HttpTestServer.h"
#include "support/RedmineTeste.h"

#include <QFile>
#include <QTemporaryDir>

// The maker's integration service knows users 5 and 17 (5 twice); user 21 is on the tracker only.
struct Fabricante
{
    Fabricante()
    {
        servidor.setResponse(QStringLiteral("/integracao/index.php/redmine/usuario/listar"),
                             {200,
                              R"({"users":[{"id":5,"firstname":"Ana","lastname":"Lista"},)"
                              R"({"id":17,"firstname":"Caio","lastname":"Coordenador"},)"
                              R"({"id":5,"firstname":"Ana","lastname":"Lista"}]})",
                              "application/json"});
    }
    ConfiguracaoRedmine configuracao(const QString& chave) const
    {
        ConfiguracaoRedmine c = redmine_teste::configuracao(chave);
        c.urlIntegracao = servidor.baseUrl() + QLatin1Char('/');
        return c;
    }
    HttpTestServer servidor;
};

// A temporary installation folder (VARNEK_DIR) for the screen picture and the files to attach.
struct Instalacao
{
    Instalacao() { qputenv("VARNEK_DIR", pasta.path().toUtf8()); }
    ~Instalacao() { qunsetenv("VARNEK_DIR"); }
    QString arquivo(const QString& nome, const QByteArray& conteudo) const
    {
        QFile f(pasta.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return f.fileName();
    }
    QTemporaryDir pasta;
};

