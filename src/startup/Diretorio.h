#pragma once
#include <QString>

class TSistema;

// Database directory client: when Parametros.ini names a directory server, the main database (and password) come
// from it instead of the file.
class TVekConnection
{
public:
    virtual ~TVekConnection() = default;
    // Sets CaminhoBanco, Senha and possibly CaminhoCatalogo of the system object from the server at host.
    virtual void EscolherBanco(const QString& host, TSistema& sistema) = 0;
};
