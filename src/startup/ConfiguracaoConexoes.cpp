// How the system object configures its connections for each kind of database access. All kinds reach the
// Firebird client here; the driver and library names are kept because support staff read them in traces.
#include "platform/db/Connection.h"
#include "startup/DriverAntigo.h"
#include "startup/Sistema.h"

namespace {

// Shown by the InterBase and FireBird set-ups each time they run, never by the Devart one.
const QString kAvisoDriverAntigo = QStringLiteral(
    "A versão da biblioteca de acesso ao banco de dados está desatualizada.\n"
    "Solicite ao suporte a atualização de seu sistema para versão DEVART.");

} // namespace

void configurarDriverAntigo(Connection& conexao, const DriverAntigo& d, const QString& caminho, const QString& senha)
{
    // Every field is overwritten and params is replaced as a whole, so anything added to the
    // connection's settings before this call is lost.
    ConnectionSettings& s = conexao.settings();
    s.connectionName = d.nomeConexao;
    s.driverName = d.nomeDriver;
    // The same driver function is used for every older driver, whatever library is named.
    s.driverFunction = QStringLiteral("getSQLDriverINTERBASE");
    s.driverLibrary = d.bibliotecaDriver;
    s.vendorLibrary = d.bibliotecaCliente;
    s.loginPrompt = false;
    // The user is always sysdba, and the dialect comes from the driver description; the access
    // module passes 1.
    s.params = QStringList{
        QStringLiteral("BlobSize=-1"),
        d.linhaCommitRetain,
        QStringLiteral("Database=") + caminho,
        d.linhaDriverName,
        QStringLiteral("LocaleCode=0000"),
        QStringLiteral("Password=") + senha,
        QStringLiteral("RoleName=RoleName"),
        QStringLiteral("SQLDialect=%1").arg(d.dialeto),
        QStringLiteral("Interbase TransIsolation=ReadCommited"),
        QStringLiteral("User_Name=sysdba"),
        QStringLiteral("WaitOnLocks=True"),
    };
}

void ConfigurarConexaoDevart(Connection& conexao, const QString& caminho, const QString& senha,
                             const QString& versaoFirebird)
{
    ConnectionSettings& s = conexao.settings();
    // Only the exact text "3" picks the Firebird driver with its V3 client library; any other
    // version, empty included, gets the Devart InterBase driver and fbclient.dll. The parameter
    // list below is the same for both, including dialect 3 and DriverName=DevartInterBase.
    if (versaoFirebird == QLatin1String("3")) {
        s.connectionName = QStringLiteral("DevartFirebird");
        s.driverName = QStringLiteral("DevartFirebird");
        s.driverFunction = QStringLiteral("getSQLDriverFirebird");
        s.driverLibrary = QStringLiteral("dbexpida_V5.dll");
        s.vendorLibrary = QStringLiteral("fbclient_V3.dll");
    } else {
        s.connectionName = QStringLiteral("Devart InterBase");
        s.driverName = QStringLiteral("DevartInterBase");
        s.driverFunction = QStringLiteral("getSQLDriverInterBase");
        s.driverLibrary = QStringLiteral("dbexpida.dll");
        s.vendorLibrary = QStringLiteral("fbclient.dll");
    }
    s.loginPrompt = false;
    s.params = QStringList{
        QStringLiteral("DriverName=DevartInterBase"),
        QStringLiteral("Database=") + caminho,
        QStringLiteral("User_Name=SYSDBA"),
        QStringLiteral("Password=") + senha,
        QStringLiteral("SQLDialect=3"),
        QStringLiteral("BlobSize=-1"),
        QStringLiteral("LocaleCode=0000"),
        QStringLiteral("DevartInterBase TransIsolation=ReadCommited"),
        QStringLiteral("WaitOnLocks=True"),
        QStringLiteral("OptimizedNumerics=False"),
        QStringLiteral("CharLength=0"),
        QStringLiteral("EnableBCD=True"),
        QStringLiteral("LongStrings=True"),
        QStringLiteral("UseQuoteChar=False"),
        QStringLiteral("FetchAll=False"),
    };
}

void TSistema::ConfigurarConexoes()
{
    // The two older kinds need their exact names, while Devart is matched by a case-insensitive
    // 14-character prefix. Any other kind configures nothing but still gets the timeout below.
    if (TipoBanco == QLatin1String("InterBase"))
        ConfigurarInterBase();
    else if (TipoBanco == QLatin1String("FireBird"))
        ConfigurarFireBird();
    else if (TipoBanco.left(14).compare(QLatin1String("DevartFireBird"), Qt::CaseInsensitive) == 0)
        ConfigurarDevart();
    // Runs after the set-up because each set-up replaces params; appended earlier, the timeout
    // would be dropped. Null connections are skipped, and a connection that the chosen kind leaves
    // unconfigured still gets the line.
    for (Connection* conexao : {Conexao, ConexaoCons, ConexaoCep, ConexaoFabrica, ConexaoCatalogo, ConexaoXml})
        if (conexao)
            conexao->settings().params << QStringLiteral("Answer_Timeout=%1").arg(TempoResposta);
}

// Configures five connections and leaves ConexaoXml as it is. ConexaoFabrica is the one named
// IBRemoto with firebirdclient.dll, and ConexaoCons is the one with the capitalised "Interbase"
// names.
void TSistema::ConfigurarInterBase()
{
    MensagemAlerta(kAvisoDriverAntigo);
    const QString dll = QStringLiteral("dbexpint.dll");
    const QString local = QStringLiteral("IBLocal");
    const QString ib = QStringLiteral("interbase");
    const QString linha = QStringLiteral("DriverName=interbase");
    configurarDriverAntigo(*Conexao, {local, ib, dll, QStringLiteral("GDS32.dll"), linha}, CaminhoBanco, Senha);
    configurarDriverAntigo(*ConexaoFabrica, {QStringLiteral("IBRemoto"), ib, dll, QStringLiteral("firebirdclient.dll"), linha},
                           CaminhoFabrica, Senha);
    configurarDriverAntigo(*ConexaoCons,
                           {local, QStringLiteral("Interbase"), dll, QStringLiteral("gds32.dll"),
                            QStringLiteral("DriverName=Interbase")},
                           CaminhoCons, Senha);
    configurarDriverAntigo(*ConexaoCep, {local, ib, dll, QStringLiteral("GDS32.dll"), linha}, CaminhoCep, Senha);
    configurarDriverAntigo(*ConexaoCatalogo, {local, ib, dll, QStringLiteral("GDS32.dll"), linha}, CaminhoCatalogo, Senha);
}

void TSistema::ConfigurarFireBird()
{
    MensagemAlerta(kAvisoDriverAntigo);
    // The four connections differ only in the DriverName line, which is capitalised for
    // ConexaoCons; this kind configures neither ConexaoFabrica nor ConexaoXml.
    auto driver = [](const char* linha) {
        return DriverAntigo{QStringLiteral("FBLocal"), QStringLiteral("firebird"), QStringLiteral("dbexpuibfire15.dll"),
                            QStringLiteral("fbclient.dll"), QString::fromLatin1(linha)};
    };
    configurarDriverAntigo(*Conexao, driver("DriverName=interbase"), CaminhoBanco, Senha);
    configurarDriverAntigo(*ConexaoCons, driver("DriverName=Interbase"), CaminhoCons, Senha);
    configurarDriverAntigo(*ConexaoCep, driver("DriverName=interbase"), CaminhoCep, Senha);
    configurarDriverAntigo(*ConexaoCatalogo, driver("DriverName=interbase"), CaminhoCatalogo, Senha);
}

void TSistema::ConfigurarDevart()
{
    // All six connections are configured, each with the same Firebird version.
    ConfigurarConexaoDevart(*Conexao, CaminhoBanco, Senha, VersaoFirebird);
    ConfigurarConexaoDevart(*ConexaoCons, CaminhoCons, Senha, VersaoFirebird);
    ConfigurarConexaoDevart(*ConexaoCep, CaminhoCep, Senha, VersaoFirebird);
    ConfigurarConexaoDevart(*ConexaoFabrica, CaminhoFabrica, Senha, VersaoFirebird);
    ConfigurarConexaoDevart(*ConexaoCatalogo, CaminhoCatalogo, Senha, VersaoFirebird);
    ConfigurarConexaoDevart(*ConexaoXml, CaminhoXml, Senha, VersaoFirebird);
}
