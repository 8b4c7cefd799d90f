/*
 * Lays an inheriting template over its base. Pages, bands, objects and controls are matched by
 * name without regard to case; a matched item takes the heir's own properties, while its children
 * are merged: base children keep their order, same-named ones are replaced in place and new ones
 * are appended.
 */
#include "reports/HerancaModelo.h"

namespace {

template <typename T>
T* porNome(std::vector<T>& itens, const QString& nome)
{
    // Unnamed items never match, so the heir's unnamed bands and objects are always appended.
    if (nome.isEmpty())
        return nullptr;
    for (T& item : itens)
        if (item.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

void combinarBandas(std::vector<BandaModelo>& bandas, const std::vector<BandaModelo>& proprias);

void combinarBanda(BandaModelo& banda, const BandaModelo& propria)
{
    // The base's children are set aside before the heir's band is copied over and then put back,
    // so they survive. Base objects A, B with heir objects B', C give A, B', C.
    std::vector<ObjetoModelo> objetos = std::move(banda.objetos);
    std::vector<BandaModelo> subordinadas = std::move(banda.subordinadas);
    banda = propria;
    banda.objetos = std::move(objetos);
    banda.subordinadas = std::move(subordinadas);
    for (const ObjetoModelo& objeto : propria.objetos) {
        if (ObjetoModelo* herdado = porNome(banda.objetos, objeto.nome))
            *herdado = objeto;
        else
            banda.objetos.push_back(objeto);
    }
    combinarBandas(banda.subordinadas, propria.subordinadas);
}

// Matches bands only among siblings at the same level, then recurses through combinarBanda.
void combinarBandas(std::vector<BandaModelo>& bandas, const std::vector<BandaModelo>& proprias)
{
    for (const BandaModelo& propria : proprias) {
        if (BandaModelo* herdada = porNome(bandas, propria.nome))
            combinarBanda(*herdada, propria);
        else
            bandas.push_back(propria);
    }
}

} // namespace

ModeloRelatorio combinarComBase(const ModeloRelatorio& base, const ModeloRelatorio& herdeiro)
{
    ModeloRelatorio modelo = base;
    modelo.nome = herdeiro.nome;
    // Cleared so the result reads as complete and is not merged again.
    modelo.herdaDe.clear();
    if (!herdeiro.script.isEmpty())
        modelo.script = modelo.script.isEmpty() ? herdeiro.script : modelo.script + u'\n' + herdeiro.script;
    for (const PaginaModelo& propria : herdeiro.paginas) {
        PaginaModelo* herdada = porNome(modelo.paginas, propria.nome);
        if (!herdada) {
            modelo.paginas.push_back(propria);
            continue;
        }
        std::vector<BandaModelo> bandas = std::move(herdada->bandas);
        std::vector<ControleModelo> controles = std::move(herdada->controles);
        *herdada = propria;
        herdada->bandas = std::move(bandas);
        herdada->controles = std::move(controles);
        combinarBandas(herdada->bandas, propria.bandas);
        for (const ControleModelo& c : propria.controles)
            if (!porNome(herdada->controles, c.nome))
                herdada->controles.push_back(c);
    }
    return modelo;
}
