#pragma once

class TKSConfigPesq;

// Registers the ERP's search screens for the lookup kinds 0 to 58, one record per kind, in kind order. The screens
// themselves belong to the ERP's other programs; this station has no lookup edit that opens them.
void registrarPesquisas(TKSConfigPesq& registro);
