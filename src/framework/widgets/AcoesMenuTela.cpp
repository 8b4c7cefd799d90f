/*
 * Process-wide registry of menu actions, one per entry, created on first use.
 */
#include "framework/widgets/AcoesMenuTela.h"

#include <map>

namespace {

std::map<EntradaMenuTela, AcaoMenuTela>& acoes()
{
    static std::map<EntradaMenuTela, AcaoMenuTela> registro;
    return registro;
}

} // namespace

void registrarAcaoMenuTela(EntradaMenuTela entrada, AcaoMenuTela acao)
{
    // Registering again replaces the earlier action; an empty action erases the entry.
    if (acao)
        acoes()[entrada] = std::move(acao);
    else
        acoes().erase(entrada);
}

AcaoMenuTela acaoMenuTela(EntradaMenuTela entrada)
{
    const auto it = acoes().find(entrada);
    // The stored function is returned by value.
    return it == acoes().end() ? AcaoMenuTela() : it->second;
}
