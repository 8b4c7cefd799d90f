#pragma once
#include "platform/paths/CaminhosErp.h"
#include "startup/ConfiguracoesGuardadas.h"
#include "startup/Diretorio.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class Connection;
class RecordSet;
class TdmIbAcesso;

// The one system object of the process: configuration from Parametros.ini, database paths and password, the
// connections, the access module and the current (always empty) identity. Built by the accessor Sistema().
class TSistema
{
public:
    // Reads the configuration of the installation folder, taking the database from the directory server when one
    // is configured (EncerrarProcesso when that fails or the choice is cancelled); throws ESistemaError when the
    // database kind is missing.
    TSistema();
    ~TSistema();
    TSistema(const TSistema&) = delete;
    TSistema& operator=(const TSistema&) = delete;

    // Configuration and database identity.
    QString TipoBanco, VersaoFirebird;
    QString CaminhoBanco, CaminhoFabrica, CaminhoCep, CaminhoCatalogo, CaminhoXml, CaminhoCons;
    QString Senha, Chave, CodEmpresa;
    // [Banco] TEMPO_RESPOSTA: seconds the database server may take to answer a statement before the station gives
    // the connection up and says so (default 20, longer than the 15 s lock wait; at most 3600).
    int TempoResposta = 20;
    ConfiguracoesGuardadas Configuracoes;
    // Where this station finds the folders the ERP stores as Windows paths.
    CaminhosErp Caminhos;
    // The database directory client, used while the object is built.
    TVekConnection Diretorio;

    // Identity: this station has no login, so both stay empty.
    QString Usuario, GruposUsuario;

    // Screens.
    QObject* FormPrincipal = nullptr;
    QObject* TelaAtiva = nullptr;

    // Connections (created by CriarConexoes; only Conexao is used by the station).
    Connection* Conexao = nullptr;
    Connection* ConexaoFabrica = nullptr;
    Connection* ConexaoCep = nullptr;
    Connection* ConexaoCatalogo = nullptr;
    Connection* ConexaoXml = nullptr;
    Connection* ConexaoCons = nullptr;

    TdmIbAcesso* dmIbAcesso() const { return m_acesso.get(); }

    void CriarConexoes();
    void ConfigurarConexoes();
    void CriarModulos();

    // A system object for work on another thread (the station's printing): this one's configuration, and
    // connections of its own configured like these, since a connection serves one thread at a time. It opens
    // nothing and asks nothing until its first statement.
    std::unique_ptr<TSistema> CopiaParaOutraLinha() const;

    static void MensagemAlerta(const QString& texto);
    static void MensagemErro(const QString& texto);

    // Database services on Conexao.
    void CarregarDados(RecordSet& destino, const QString& sql);
    QDateTime DataServidor();
    QString VersaoServidor();
    QString LerParametro(const QString& grupo, const QString& parametro);
    int LerParametroInteiro(const QString& grupo, const QString& parametro);
    void GravarParametro(const QString& grupo, const QString& parametro, const QString& valor);

    // Access data.
    QStringList FiliaisUsuario();
    bool UsuarioNoGrupo(const QString& descricaoGrupo);

    // "MONO:" paths point into the bdados folder of the installation.
    static QString ExpandirCaminho(const QString& caminho);
    // The password chosen by the CHAVE setting.
    static QString SenhaDaChave(const QString& chave);

private:
    struct SemLeitura {};
    explicit TSistema(SemLeitura);
    void ConfigurarInterBase();
    void ConfigurarFireBird();
    void ConfigurarDevart();

    std::unique_ptr<Connection> m_conexoes[6];
    std::unique_ptr<TdmIbAcesso> m_acesso;
};

// Applies the newer driver's settings to a connection (also used by the access module).
void ConfigurarConexaoDevart(Connection& conexao, const QString& caminho, const QString& senha,
                             const QString& versaoFirebird);

// The system object, built on the first call; a failed build keeps nothing and the next call tries again.
TSistema& Sistema();
// Whether the system object exists (start-up goes on after a failed build and must not retry at every step).
bool SistemaCriado();
