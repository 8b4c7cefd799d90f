#pragma once

#include "document/DocumentoXml.h"

#include <QStringList>

// The additional-information lines of the DANFE: the pieces of infAdic/infAdFisco between ";" followed by those of
// infAdic/infCpl, each text decoded of character references first (so "&#59;" splits too). A missing or empty text
// still gives one empty line; ";;" or a final ";" give empty lines.
QStringList linhasAdicionais(const ElementoXml& infNFe);
