/*
 * Sets up a TdmFastReport for the check screen's document record: two nested datasets drawn from
 * the record's lists, the record itself as the main dataset, the title, the form key, and the
 * cancellation flag as a report variable.
 */
#include "reports/EntregaDanfe.h"

#include "reports/TdmFastReport.h"
#include "reports/XmlDanfe.h"

const QString kFormularioConferencia = QStringLiteral("frmConferencia_Logistica");

void entregarDocumentoDanfe(TdmFastReport& relatorio, RecordSet& cdsDados, bool cancelada)
{
    relatorio.DeclararDataSetAninhado(QStringLiteral("frxItens"), &cdsDados, QStringLiteral("ITENS"));
    relatorio.DeclararDataSetAninhado(QStringLiteral("frxDadosAdic"), &cdsDados, QStringLiteral("DADOS_ADICIONAIS"));
    relatorio.DefinirDataSetPrincipal(&cdsDados);
    relatorio.TituloRelatorio = QStringLiteral("LOGÍSTICA");
    relatorio.Formulario = kFormularioConferencia;
    // The variable gets the literal text true or false, not a quoted string.
    relatorio.DefinirVariavel(kVariavelNFeCancelada, cancelada ? QStringLiteral("true") : QStringLiteral("false"));
}
