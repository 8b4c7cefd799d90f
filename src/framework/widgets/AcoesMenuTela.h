#pragma once
#include "framework/MenuTela.h"

#include <functional>

class TfMdiChild;

// What the entries of a screen's title-bar menu open. A window that can be opened from there registers its action
// once at start-up, for example
//     registrarAcaoMenuTela(EntradaMenuTela::Log1, [](TfMdiChild& tela) { ... show the update log modally ... });
// and the entry is enabled on every screen from then on. An entry without an action is shown disabled.
// "Gerenciador de Relatórios" first sets the screen's report key (FormularioReport), which its action opens.
using AcaoMenuTela = std::function<void(TfMdiChild& tela)>;

void registrarAcaoMenuTela(EntradaMenuTela entrada, AcaoMenuTela acao);   // an empty action unregisters
AcaoMenuTela acaoMenuTela(EntradaMenuTela entrada);                     // empty when none is registered
