#pragma once

#include "document/DocumentoXml.h"

// Values the DANFE header draws from several elements of the invoice element infNFe.

// "xLgr, nro" of an address element (enderEmit, enderDest), then "-xCpl" when there is a complement.
QString enderecoXml(const ElementoXml& endereco);

// The distinct operation codes (det/prod/CFOP) in item order, joined by "/" ("5102/6102").
QString listaCFOP(const ElementoXml& infNFe);

// Cash sale: the newer pag/detPag/indPag "0" when that element has content, else the older ide/indPag "0".
bool pagamentoAVista(const ElementoXml& infNFe);

// Other forms of payment: no payment indicator at all, or the older ide/indPag "2".
bool pagamentoOutros(const ElementoXml& infNFe);
