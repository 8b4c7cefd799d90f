#pragma once

#include "document/DocumentoXml.h"

// The sizes the NF-e layout allows for the texts the DANFE prints (infCpl 5000 characters, infAdFisco 2000, xProd
// 120, infAdProd 500, names and address fields 60) and for its item count (990). An authorised invoice never
// exceeds them, so a file that does is refused whole (EXmlNFe naming the element, its size and the limit) rather
// than printed cut: its document would not be the one the tax authority holds. The numbers it prints must have the
// form of their type in the layout (digits, at most its integer digits and decimals, a point between them): an
// exponent, a sign, "NaN" or one digit too many refuses the file the same way, naming the element, the item and the
// invoice's number, so no figure is ever printed wrong. Checking reads each text once.
void verificaLimitesNFe(const ElementoXml& infNFe);
