/*
 * Holds the process-wide system object, built on first use by Sistema(). Its constructor reads the
 * INI settings and then takes the database either from the directory server named in
 * VEKSERVER/HOST or from the local key and paths. CriarConexoes must run before the connections
 * are used. CriarModulos must run before FiliaisUsuario and UsuarioNoGrupo. CopiaParaOutraLinha
 * builds a second object from this one's fields without reading the INI or asking the directory
 * again.
 */
#include "startup/Sistema.h"

#include "platform/db/Connection.h"
#include "platform/ini/IniFile.h"
#include "platform/install/InstallDir.h"
#include "platform/ui/MessageBoxes.h"
#include "startup/AcessoModulo.h"
#include "startup/ESistemaError.h"
#include "startup/EscolhaBanco.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFileInfo>

namespace {

std::unique_ptr<TSistema>& instancia()
{
    // The pointer stays null until Sistema() builds the object.
    static std::unique_ptr<TSistema> sistema;
    return sistema;
}

QString nomeDoPrograma()
{
    // Without a QCoreApplication the name is empty, which is not "vek", so the choice dialog may
    // still be asked for.
    return QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : QString();
}

} // namespace

TSistema::TSistema()
{
    const IniFile ini(caminhoParametrosIni());
    TipoBanco = ini.readString("Banco", "Banco", "ERRO");
    VersaoFirebird = ini.readString("Banco", "VersaoFirebird", "2.5");
    bool numero = false;
    // "30" gives 30 seconds and "9000" is capped at 3600; zero, negative or non-numeric text
    // leaves TempoResposta at its default.
    const int resposta = ini.readString("Banco", "TEMPO_RESPOSTA", QString()).trimmed().toInt(&numero);
    if (numero && resposta > 0)
        TempoResposta = std::min(resposta, 3600);
    CaminhoBanco = ini.readString("Paths", "DB", "PATHERROR");
    CaminhoFabrica = ini.readString("Paths", "DB_FABRICA", "PATHERROR");
    CaminhoCep = ini.readString("Paths", "DBCEP", "PATHERROR");
    CaminhoCatalogo = ini.readString("Paths", "DB_CATALOGO", "PATHERROR");
    CaminhoXml = ini.readString("Paths", "DB_XML", "PATHERROR");
    CaminhoCons = ini.readString("Paths", "DBCons", "PATHCONSERROR");
    Configuracoes.ler(ini);
    CodEmpresa = ini.readString("CodigoDaEmpresa", "CodEmpresa", " ");
    Caminhos = CaminhosErp::lerIni(ini);

    const QString host = ini.readString("VEKSERVER", "HOST", QString());
    if (!host.isEmpty()) {
        // On failure or cancel this throws EncerrarProcesso, so construction does not complete.
        const BancoEscolhido escolhido = escolherBancoNaPartida(Diretorio, host, nomeDoPrograma());
        CaminhoBanco = escolhido.caminhoBanco;
        // The INI catalogue path survives only when the first company has no catalogue entry, and
        // on this branch it is not expanded.
        CaminhoCatalogo = escolhido.caminhoCatalogo.value_or(CaminhoCatalogo);
        Senha = escolhido.senha;
    } else {
        Chave = ini.readString("Banco", "CHAVE", "1");
        Senha = SenhaDaChave(Chave);
        CaminhoBanco = ExpandirCaminho(CaminhoBanco);
        CaminhoCatalogo = ExpandirCaminho(CaminhoCatalogo);
        CaminhoCep = ExpandirCaminho(CaminhoCep);
        CaminhoXml = ExpandirCaminho(CaminhoXml);
    }

    // The check comes last, so with a directory host the server is contacted even when the
    // database type is missing.
    if (TipoBanco == QLatin1String("ERRO"))
        throw ESistemaError(QStringLiteral("Banco de dados não configurado no arquivo INI"));
}

TSistema::~TSistema() = default;

QString TSistema::SenhaDaChave(const QString& chave)
{
    // Keys "1" to "4" each have their own password; any other key, including an empty one, gets
    // the last.
    if (chave == QLatin1String("1")) return QStringLiteral("plumtreex");
    if (chave == QLatin1String("2")) return QStringLiteral("bolnar51");
    if (chave == QLatin1String("3")) return QStringLiteral("TenRab47");
    if (chave == QLatin1String("4")) return QStringLiteral("loVpeR63");
    return QStringLiteral("saQ29Dut");
}

QString TSistema::ExpandirCaminho(const QString& caminho)
{
    // The prefix is matched in any case: "mono:loja.fdb" becomes the installation folder plus
    // "/bdados/loja.fdb".
    if (caminho.left(5).compare(QLatin1String("MONO:"), Qt::CaseInsensitive) != 0)
        return caminho;
    return pastaInstalacao() + QStringLiteral("/bdados/") + caminho.mid(5);
}

void TSistema::CriarConexoes()
{
    // Order of creation: Conexao, ConexaoCons, ConexaoCep, ConexaoFabrica, ConexaoCatalogo, ConexaoXml.
    Connection** destinos[] = {&Conexao, &ConexaoCons, &ConexaoCep, &ConexaoFabrica, &ConexaoCatalogo, &ConexaoXml};
    // m_conexoes owns the connections and the public members are plain aliases; calling again
    // destroys the previous connections under any pointers still held to them.
    for (int i = 0; i < 6; ++i) {
        m_conexoes[i] = std::make_unique<Connection>();
        *destinos[i] = m_conexoes[i].get();
    }
}

// Reads nothing, so CopiaParaOutraLinha can fill the fields itself without the INI or the
// directory.
TSistema::TSistema(SemLeitura) {}

std::unique_ptr<TSistema> TSistema::CopiaParaOutraLinha() const
{
    std::unique_ptr<TSistema> copia(new TSistema(SemLeitura{}));
    copia->TipoBanco = TipoBanco;
    copia->VersaoFirebird = VersaoFirebird;
    copia->CaminhoBanco = CaminhoBanco;
    copia->CaminhoFabrica = CaminhoFabrica;
    copia->CaminhoCep = CaminhoCep;
    copia->CaminhoCatalogo = CaminhoCatalogo;
    copia->CaminhoXml = CaminhoXml;
    copia->CaminhoCons = CaminhoCons;
    copia->Senha = Senha;
    copia->Chave = Chave;
    copia->CodEmpresa = CodEmpresa;
    copia->Configuracoes = Configuracoes;
    copia->Caminhos = Caminhos;
    copia->Usuario = Usuario;
    copia->GruposUsuario = GruposUsuario;
    // The copy gets its own new connections; only their settings and lock timeouts are copied
    // over. TempoResposta, Diretorio and the access module are not copied.
    copia->CriarConexoes();
    for (int i = 0; i < 6; ++i)
        if (m_conexoes[i]) {
            copia->m_conexoes[i]->settings() = m_conexoes[i]->settings();
            copia->m_conexoes[i]->setLockTimeoutSeconds(m_conexoes[i]->lockTimeoutSeconds());
        }
    return copia;
}

void TSistema::CriarModulos()
{
    // The ERP's cadastre, type, production, finance, product-table and billing modules hold nothing the station
    // uses; only the access module is built.
    m_acesso.reset();
    m_acesso = std::make_unique<TdmIbAcesso>(*this);
}

void TSistema::MensagemAlerta(const QString& texto) { MessageBoxes::current().alerta(texto); }

void TSistema::MensagemErro(const QString& texto) { MessageBoxes::current().erro(texto); }

// Uses the access module, so CriarModulos must have run.
QStringList TSistema::FiliaisUsuario() { return m_acesso->FiliaisUsuario(Usuario); }

bool TSistema::UsuarioNoGrupo(const QString& descricaoGrupo)
{
    return m_acesso->UsuarioNoGrupo(GruposUsuario, descricaoGrupo);
}

TSistema& Sistema()
{
    auto& sistema = instancia();
    // If the constructor throws, the pointer stays null and the next call tries again.
    if (!sistema)
        sistema = std::make_unique<TSistema>();
    return *sistema;
}

// Tells whether the object exists without building it.
bool SistemaCriado() { return instancia() != nullptr; }
