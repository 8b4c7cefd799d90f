/*
 * Stores the built-in DANFE template in the REPORTS table of the database at `banco` and, with
 * `ativar`, points the check screen's document report setting at the new code. The connection is
 * set up from the path and the environment, then both steps run inside one try block. The code is
 * printed after the install and before the pointing, so a failure while pointing still leaves the
 * template installed, printed, and the exit code 1.
 */
#include "ModoInstalarDanfe.h"

#include "platform/db/Connection.h"
#include "reports/InstalacaoDanfe.h"
#include "reports/EntregaDanfe.h"

#include <exception>

int instalarDanfeMain(const QString& banco, bool ativar, QTextStream& out, QTextStream& err)
{
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    Connection conexao;
    // The ISC_USER and ISC_PASSWORD environment variables win; only when they are unset do SYSDBA
    // and masterkey apply.
    conexao.settings().params = {QStringLiteral("Database=") + banco,
                                 QStringLiteral("User_Name=") + qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")),
                                 QStringLiteral("Password=") + qEnvironmentVariable("ISC_PASSWORD", QStringLiteral("masterkey"))};
    try {
        const int codigo = instalarModeloDanfe(conexao);
        out << QStringLiteral("Modelo do DANFE instalado em REPORTS com o código %1 (FORMULARIO_RP \"%2\").\n")
                   .arg(codigo)
                   .arg(kFormularioConferencia);
        if (ativar) {
            // An empty previous value is reported as "não estava definido" rather than as an empty
            // code.
            const QString anterior = apontarModeloDanfe(conexao, codigo);
            out << QStringLiteral("CODRELATORIO_A_IMPRIMIR (grupo CONF_ITENS_PEDIDO) passou a %1; antes %2.\n")
                       .arg(codigo)
                       .arg(anterior.isEmpty() ? QStringLiteral("não estava definido") : QString(QStringLiteral("era ") + anterior));
        }
        return 0;
    } catch (const std::exception& e) {
        err << QStringLiteral("Não foi possível instalar o modelo do DANFE: ") << QString::fromUtf8(e.what()) << u'\n';
        return 1;
    }
}
