#include "framework/DGlobal.h"

#include "framework/CamposChaveLog.h"
#include "framework/GravacaoLog.h"
#include "framework/ImagensPadrao.h"
#include "framework/PesquisasRegistradas.h"
#include "platform/dataset/RecordSet.h"
#include "platform/ui/ErroPadrao.h"
#include "startup/Sistema.h"

TDmGlobal* DmGlobal = nullptr;

TDmGlobal::TDmGlobal(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DmGlobal"));
    carregarImagensPadrao(imPadrao);
    stpGravarLog.setSql(instrucaoGravaLog());
    sqlCampoChavePrimaria.setSql(QStringList{
        QStringLiteral("select idx.RDB$FIELD_NAME NOME_CAMPO"),
        QStringLiteral("from RDB$RELATION_CONSTRAINTS tc"),
        QStringLiteral("join RDB$INDEX_SEGMENTS idx on (idx.RDB$INDEX_NAME = tc.RDB$INDEX_NAME)"),
        QStringLiteral("where tc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
        QStringLiteral("and tc.RDB$RELATION_NAME = :NOME_TABELA"),
        QStringLiteral("order by idx.RDB$FIELD_POSITION"),
    });
    DmGlobal = this;
    // A start-up error: shown, and start-up goes on with the module as it stands.
    executarMostrandoErro([this] { FormCreate(); });
}

TDmGlobal::~TDmGlobal()
{
    if (DmGlobal == this)
        DmGlobal = nullptr;
}

void TDmGlobal::FormCreate()
{
    // Binding the module's statements asks for the system object, which is built here. The connections do not
    // exist yet (the main window creates them), so the statements stay without one.
    TSistema& sistema = Sistema();
    stpGravarLog.setConnection(sistema.Conexao);
    sqlCampoChavePrimaria.setConnection(sistema.Conexao);

    registrarPesquisas(ksConfigPesquisa);
}

void TDmGlobal::WriteLog(const QString& chave, const QString& tabela, const QString& campo,
                         const QString& valorAnterior, const QString& valorAtual)
{
    // Bound here: the connection did not exist yet when the module was created.
    TSistema& sistema = Sistema();
    stpGravarLog.setConnection(sistema.Conexao);
    gravarEntradaLog(stpGravarLog, {chave, tabela, campo, valorAnterior, valorAtual}, sistema.Usuario,
                     sistema.DataServidor(), kTamanhosDmGlobal);
}

QStringList TDmGlobal::chavePrimaria(const QString& tabela)
{
    sqlCampoChavePrimaria.setConnection(Sistema().Conexao);
    sqlCampoChavePrimaria.setParam(QStringLiteral("NOME_TABELA"), tabela);
    sqlCampoChavePrimaria.open();
    QStringList campos;
    for (sqlCampoChavePrimaria.first(); !sqlCampoChavePrimaria.eof(); sqlCampoChavePrimaria.next())
        campos << sqlCampoChavePrimaria.value(0).toString().trimmed();
    sqlCampoChavePrimaria.close();
    return campos;
}

void TDmGlobal::LogChanges(const QString& tabela, const RecordSet& conjunto)
{
    if (conjunto.pendingChanges().isEmpty())
        return;
    const QStringList chave = camposChaveLog(
        tabela, [this](const QString& t) { return chavePrimaria(t); }, conjunto.indexFieldNames());
    for (const EntradaLog& entrada : entradasLog(tabela, conjunto, chave))
        WriteLog(entrada.chave, entrada.tabela, entrada.campo, entrada.antes, entrada.depois);
}
