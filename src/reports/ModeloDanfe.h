#pragma once
#include "reports/ModeloRelatorio.h"

// The DANFE on portrait A4 after the official layout: receipt stub on the first sheet; issuer, DANFE box (entry or
// exit, number, series, sheet n/m), access-key barcode and key, nature of operation, authorisation protocol and the
// issuer's registrations on every sheet; recipient, duplicates, tax totals and carrier on the first; the item table
// continuing over further sheets with its column titles repeated; the additional information at the foot of the
// first sheet. It reads the document record under "frxDBDataset1" and its lists under "frxItens" and
// "frxDadosAdic", by the record's field names. A document record without rows prints no page.
ModeloRelatorio modeloDanfe();
