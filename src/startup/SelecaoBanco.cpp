/*
 * Builds the choice list of every company's entries of one kind and runs whichever dialog function
 * was installed. With none installed, running the choice throws instead of blocking.
 */
#include "startup/SelecaoBanco.h"

#include "startup/Diretorio.h"
#include "startup/EDiretorioError.h"

#include <atomic>

namespace {

// The installed function is read and written atomically, so installing from one thread and running
// from another needs no lock.
std::atomic<DialogoSelecionarBanco> instalado{nullptr};

} // namespace

ModeloSelecionarBanco::ModeloSelecionarBanco(const TVekConnection& diretorio, TDatabaseKind kind)
{
    // The entries are kept in company order, then in each company's order, with each description
    // at the same index as its entry.
    for (const auto& empresa : diretorio.Companies())
        for (const TDatabaseInfo* banco : TVekConnection::FindDatabases(*empresa, kind, 0)) {
            m_itens << banco->Description;
            m_entradas << banco;
        }
}

void ModeloSelecionarBanco::escolher(int indice)
{
    // An index outside the list leaves the current choice unchanged.
    if (indice >= 0 && indice < m_entradas.size())
        m_escolhido = indice;
}

void instalarDialogoSelecionarBanco(DialogoSelecionarBanco dialogo)
{
    instalado.store(dialogo);
}

bool executarDialogoSelecionarBanco(ModeloSelecionarBanco& modelo)
{
    const DialogoSelecionarBanco dialogo = instalado.load();
    if (!dialogo)
        throw EDiretorioError(QStringLiteral("Há %1 bancos para escolher e esta execução não tem tela para a escolha.")
                                  .arg(modelo.itens().size()));
    return dialogo(modelo);
}
