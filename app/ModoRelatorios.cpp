/*
 * Checks the optional report code, starts the system and opens the report module on the screen's
 * report key. It opens the designer for a positive code and the report list otherwise.
 */
#include "ModoRelatorios.h"

#include "EncerramentoPorSinal.h"
#include "EnvioEmailRelatorio.h"

#include "platform/ui/WidgetMessageBoxes.h"
#include "reports/TdmFastReport.h"
#include "reports/widgets/InteracaoJanelas.h"
#include "startup/Inicializacao.h"
#include "startup/Sistema.h"

#include <exception>

void abrirRelatorios(TSistema& sistema, const QString& formulario, int codRelatorio)
{
    TdmFastReport modulo(nullptr, &sistema);
    InteracaoJanelas janelas;
    modulo.DefinirInteracao(&janelas);
    instalarEnvioEmail(modulo, nullptr);
    modulo.Formulario = formulario;
    // Any code of 0 or less opens the list and its preview.
    if (codRelatorio > 0)
        modulo.ProjetarRelatorio(codRelatorio);
    else
        modulo.Imprimir();
}

int relatoriosMain(const QString& formulario, const QString& codigo)
{
    WidgetMessageBoxes caixas;
    MessageBoxes::install(&caixas);
    // Starts true so that an empty code passes the check: "" gives 0 and the list, "abc" fails the
    // conversion, and "0" or "-3" are refused as not positive; the last two both exit with 2.
    bool numero = true;
    const int codRelatorio = codigo.isEmpty() ? 0 : codigo.toInt(&numero);
    if (!numero || (!codigo.isEmpty() && codRelatorio <= 0)) {
        TSistema::MensagemErro(QStringLiteral("Código de relatório inválido: \"%1\".").arg(codigo));
        return 2;
    }
    if (!iniciarSistema())
        return 1;
    // After the first attachment, so that Ctrl+C and SIGTERM close the open windows instead of the database client.
    const EncerramentoPorSinal encerramento;
    try {
        abrirRelatorios(Sistema(), formulario, codRelatorio);
        return 0;
    } catch (const std::exception& e) {
        TSistema::MensagemErro(QString::fromUtf8(e.what()));
        return 1;
    }
}
