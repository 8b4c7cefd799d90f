#pragma once
class QWidget;
class TdmFastReport;

// The report module's e-mail export handed to the e-mail features (the report layer knows nothing of them): with
// "EMAIL_PADRAO" = "S" the program's e-mail window with the PDF attached, otherwise the desktop mail program with
// the HTML export as body and the PDF attached. Errors of the desktop hand-off are ignored.
void instalarEnvioEmail(TdmFastReport& modulo, QWidget* pai);
