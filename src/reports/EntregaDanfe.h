#pragma once
#include <QString>

class RecordSet;
class TdmFastReport;

// How the check screen hands its document record to the report module: the record as the main dataset, its item
// and additional-information lists under "frxItens" and "frxDadosAdic", title "LOGÍSTICA" and the screen's key
// "frmConferencia_Logistica" (under which its reports are registered in REPORTS); and whether the invoice's XML
// records its cancellation (variable NFE_CANCELADA).
void entregarDocumentoDanfe(TdmFastReport& relatorio, RecordSet& cdsDados, bool cancelada);

// The check screen's key in FORMULARIO_RP: its component name followed by "_Logistica".
extern const QString kFormularioConferencia;
