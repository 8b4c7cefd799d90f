#pragma once

class TKSConfigPesq;

// Registers a search screen for each of the 59 lookup kinds, in kind order; the kinds the station's database
// has tables for get the generic search TfrmPesquisaGeral, the others the ERP's own screens.
void registrarPesquisas(TKSConfigPesq& registro);
