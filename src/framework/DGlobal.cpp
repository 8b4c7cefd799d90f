#include "framework/DGlobal.h"

#include "framework/ImagensPadrao.h"
#include "framework/PesquisasRegistradas.h"
#include "platform/ui/ErroPadrao.h"
#include "startup/Sistema.h"

TDmGlobal* DmGlobal = nullptr;

TDmGlobal::TDmGlobal(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DmGlobal"));
    carregarImagensPadrao(imPadrao);
    stpGravarLog.setSql(QStringLiteral("EXECUTE PROCEDURE GRAVALOG(:CHAVE, :ARQ, :CAMPO, :USUARIO, :DATA, :VRANT, :VRATU)"));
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
