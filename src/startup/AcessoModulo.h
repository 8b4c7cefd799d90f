#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class Connection;
class TSistema;

// Access data module: the branches each user may use and the user groups, in the access database beside the main
// one. Its two connections are configured at creation from Parametros.ini.
class TdmIbAcesso
{
public:
    // Reports a failure to open the access database as a start-up error; the module exists nonetheless.
    explicit TdmIbAcesso(const TSistema& sistema);
    ~TdmIbAcesso();

    Connection& connLogin() { return *m_connLogin; }
    Connection& connUser() { return *m_connUser; }

    QStringList FiliaisUsuario(const QString& usuario);
    bool UsuarioNoGrupo(const QString& gruposUsuario, const QString& descricaoGrupo);

private:
    std::unique_ptr<Connection> m_connLogin;
    std::unique_ptr<Connection> m_connUser;
};
