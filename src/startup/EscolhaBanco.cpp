/*
 * Picks the database at start-up. It points the directory client at the server, refreshes the list
 * and takes the first company's main entry, or the operator's choice among every company's main
 * entries. It then adds the first company's catalogue path. Every std::exception raised on the way
 * becomes an error box and exit code 1.
 */
#include "startup/EscolhaBanco.h"

#include "platform/ui/MessageBoxes.h"
#include "startup/Diretorio.h"
#include "startup/EDiretorioError.h"

namespace {

BancoEscolhido escolher(TVekConnection& diretorio, const QString& endereco, const QString& nomePrograma)
{
    diretorio.setHost(endereco);
    diretorio.RefreshDatabases();
    // An empty list with no UltimoErro means the server answered successfully with no companies.
    if (diretorio.CompanyCount() == 0)
        throw EDiretorioError(diretorio.UltimoErro().isEmpty()
                                  ? QStringLiteral("O servidor %1 não listou nenhuma empresa.").arg(diretorio.BaseUrl())
                                  : diretorio.UltimoErro());
    const TCompanyInfo& primeira = diretorio.Company(0);
    // The dialog opens only when the first company has more than one main entry, but it lists the
    // main entries of every company.
    if (!programaSemEscolha(nomePrograma) && TVekConnection::FindDatabases(primeira, dkG, 0).size() > 1) {
        if (!diretorio.SelectDatabase(dkG))
            throw EncerrarProcesso{0};
    } else {
        // With at most one main entry in the first company, this takes it or gives null.
        diretorio.Selected = TVekConnection::FindDatabase(primeira, dkG, 0, false);
    }
    // This also catches a confirmed dialog whose model had nothing to select.
    if (!diretorio.Selected)
        throw EDiretorioError(QStringLiteral("A empresa %1 (%2) não tem banco principal no servidor %3.")
                                  .arg(primeira.Code).arg(primeira.Name, diretorio.BaseUrl()));

    BancoEscolhido escolhido{diretorio.Selected->Host, diretorio.Selected->Password, std::nullopt};
    // The catalogue always comes from the first company, whichever database was chosen.
    if (const TDatabaseInfo* catalogo = TVekConnection::FindDatabase(primeira, dkC, 0, false))
        escolhido.caminhoCatalogo = catalogo->Host;
    return escolhido;
}

} // namespace

bool programaSemEscolha(const QString& nomePrograma)
{
    // Only the file name "vek" in any case matches; "vek.exe" does not.
    return nomePrograma.compare(QLatin1String("vek"), Qt::CaseInsensitive) == 0;
}

BancoEscolhido escolherBancoNaPartida(TVekConnection& diretorio, const QString& endereco,
                                      const QString& nomePrograma)
{
    try {
        return escolher(diretorio, endereco, nomePrograma);
    } catch (const std::exception& erro) {
        MessageBoxes::current().erroComTitulo(QStringLiteral("Falha ao conectar."), QString::fromUtf8(erro.what()));
        // A start that failed: the exit code says so (a cancelled choice ends with 0).
        throw EncerrarProcesso{1};
    }
}
