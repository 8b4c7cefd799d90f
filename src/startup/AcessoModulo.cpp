/*
 * Configures two connections from the paths and database type in Parametros.ini: one for the
 * access database and one for the user database. Questions about branches and groups are answered
 * through the access connection. The database type chooses between the older InterBase driver,
 * whose access connection the constructor also opens, and the Devart driver, which it only
 * configures. Any other type leaves both connections unconfigured.
 */
#include "startup/AcessoModulo.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "startup/DriverAntigo.h"
#include "startup/Sistema.h"

TdmIbAcesso::TdmIbAcesso(const TSistema& sistema)
    : m_connLogin(std::make_unique<Connection>()), m_connUser(std::make_unique<Connection>())
{
    const IniFile ini(caminhoParametrosIni());
    // Only the access path is expanded; "ERRO" is the text used when a key is missing.
    const QString acesso = TSistema::ExpandirCaminho(ini.readString("Paths", "ACESSO", "ERRO"));
    const QString user = ini.readString("Paths", "USER", "ERRO");
    const QString tipo = ini.readString("Banco", "Banco", "ERRO");

    if (tipo == QLatin1String("InterBase")) {
        // The older driver reaches the access databases in dialect 1.
        auto driver = [](const char* nome) {
            return DriverAntigo{QString::fromLatin1(nome), QStringLiteral("Interbase"), QStringLiteral("dbexpint.dll"),
                                QStringLiteral("gds32.dll"), QStringLiteral("DriverName=Interbase"),
                                QStringLiteral("CommitRetain=False"), 1};
        };
        configurarDriverAntigo(*m_connLogin, driver("ACESSO"), acesso, sistema.Senha);
        try {
            m_connLogin->open();
        } catch (const DbError& erro) {
            TSistema::MensagemErro(erro.message());
            return; // connUser stays unconfigured, as after any failed creation step
        }
        configurarDriverAntigo(*m_connUser, driver("USER"), user, sistema.Senha);
    } else if (tipo.left(14).compare(QLatin1String("DevartFireBird"), Qt::CaseInsensitive) == 0) {
        ConfigurarConexaoDevart(*m_connLogin, acesso, sistema.Senha, sistema.VersaoFirebird);
        ConfigurarConexaoDevart(*m_connUser, user, sistema.Senha, sistema.VersaoFirebird);
    }
}

TdmIbAcesso::~TdmIbAcesso() = default;

QStringList TdmIbAcesso::FiliaisUsuario(const QString& usuario)
{
    Query cdsFilialUsu(m_connLogin.get());
    cdsFilialUsu.setSql(QStringList{QStringLiteral("Select * from filial_usuarios"), QStringLiteral("order by usuario_fu")});
    cdsFilialUsu.open();
    QStringList filiais;
    // The whole table is fetched and filtered here by an exact, case-sensitive match on the user.
    // The branches come in the order the rows arrive, and an unknown user gives an empty list.
    for (cdsFilialUsu.first(); !cdsFilialUsu.eof(); cdsFilialUsu.next())
        if (cdsFilialUsu.value(QStringLiteral("usuario_fu")).toString() == usuario)
            filiais << cdsFilialUsu.value(QStringLiteral("filial_fu")).toString();
    return filiais;
}

bool TdmIbAcesso::UsuarioNoGrupo(const QString& gruposUsuario, const QString& descricaoGrupo)
{
    // Group codes are separated by '-', as in "01-03". The user is in the group only when the code
    // found for the description is one of them.
    const QStringList codigos = gruposUsuario.split('-');
    Query sqlCodGrupoUsuario(m_connLogin.get());
    sqlCodGrupoUsuario.setSql(QStringList{QStringLiteral("Select CODIGO_GR "), QStringLiteral("from Grupos"),
                                          QStringLiteral("where DESC_GR = :DESC_GRUPO")});
    sqlCodGrupoUsuario.setParam(QStringLiteral("DESC_GRUPO"), descricaoGrupo);
    sqlCodGrupoUsuario.open();
    const QString codigo =
        sqlCodGrupoUsuario.isEmpty() ? QString() : sqlCodGrupoUsuario.value(QStringLiteral("CODIGO_GR")).toString();
    return !codigo.isEmpty() && codigos.contains(codigo);
}
