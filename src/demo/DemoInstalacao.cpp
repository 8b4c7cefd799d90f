#include "demo/DemoInstalacao.h"

#include "platform/db/Attachment.h"
#include "platform/db/Connection.h"
#include "platform/dbscript/SqlScript.h"
#include "platform/text/ErroSistema.h"
#include "reports/InstalacaoDanfe.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

QString recurso(const QString& nome)
{
    QFile arquivo(QStringLiteral(":/varnek/db/") + nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("recurso ausente: " + nome.toStdString());
    return QString::fromUtf8(arquivo.readAll());
}

void gravarTexto(const QString& caminho, const QString& texto)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, traduzirErroSistema(arquivo.errorString())).toStdString());
    arquivo.write(texto.toUtf8());
}

// The demo opens its database with the embedded engine, which takes any password.
DatabaseLogin loginDemo(const QString& caminho)
{
    return {caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), 3};
}

} // namespace

void adicionarPedidosAleatorios(const QString& caminhoBanco, int quantidade, const ProgressoPedidos& progresso)
{
    // Generated inside the engine: a million orders take a minute instead of an hour of round trips.
    // Order n: sales order 'D' + n, tracking 'DM' + n + 'BR', labels 5000000000 + 2n and + 2n + 1; its ID_PE comes
    // from the column's generator, which counts along with n.
    const QString bloco = QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "DECLARE i INTEGER = 0;\n"
        "DECLARE n INTEGER;\n"
        "DECLARE base INTEGER;\n"
        "DECLARE pv VARCHAR(8);\n"
        "DECLARE tam VARCHAR(2);\n"
        "DECLARE chave VARCHAR(44);\n"
        "DECLARE rastreio VARCHAR(13);\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(ID_PE), 0) FROM E_PEDIDOS INTO :base;\n"
        "  WHILE (i < %1) DO BEGIN\n"
        "    i = i + 1;\n"
        "    n = base + i;\n"
        "    pv = 'D' || LPAD(n, 7, '0');\n"
        "    tam = '3' || MOD(n, 10);\n"
        "    chave = '3526121234567800019955002' || LPAD(n, 19, '0');\n"
        "    rastreio = 'DM' || LPAD(n, 9, '0') || 'BR';\n"
        "    INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV, TRANSP_PV)\n"
        "      VALUES (:pv, 'EC-' || :n, 900, DATEADD(-MOD(:n, 30) DAY TO TIMESTAMP '2026-12-11 08:00:00'), 50);\n"
        "    INSERT INTO ITENSPV (PEDIDO_IT, ITEM_IT, PROD_IT, PADRON_IT, SIT_IT) VALUES (:pv, 1, 'TN100', '001', 'A');\n"
        "    INSERT INTO ITENSPVGRADE (PEDIDO_IT, ITEM_IT, TAM_IT, QTPED_IT) VALUES (:pv, 1, :tam, 2);\n"
        "    INSERT INTO NOTASAI (FILIAL_NS, DOCTO_NS, SERIE_NS, EMISSAO_NS, CHAVE_NFE_NS, VALOR_NS)\n"
        "      VALUES (1, :pv, '2', TIMESTAMP '2026-12-11 09:00:00', :chave, 259.80);\n"
        "    INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (1, :pv, '2', :pv);\n"
        "    INSERT INTO E_PEDIDOS (NUM_PEDIDO_PE, NUM_PEDVENDA_PE, NOME_CLI_PE, ID_PERFIL_INTEGRACAO_PE,\n"
        "      TRACKING_NUMBER_PE, CHAVE_NFE_PE, ETIQ_CONTEUDO_PE)\n"
        "      VALUES ('EC-' || :n, :pv, 'Cliente ' || :n, 2, :rastreio, :chave, '^XA^FD' || :rastreio || '^FS^XZ');\n"
        "    INSERT INTO CODCXUNIT (CODIGO_CX, PROD_CX, PADRON_CX, MARCA_CX, TAM_CX)\n"
        "      VALUES (5000000000 + 2 * :n, 'TN100', '001', 'Varnek', :tam);\n"
        "    INSERT INTO CODCXUNIT (CODIGO_CX, PROD_CX, PADRON_CX, MARCA_CX, TAM_CX)\n"
        "      VALUES (5000000001 + 2 * :n, 'TN100', '001', 'Varnek', :tam);\n"
        "  END\n"
        "END");
    // Large counts go in slices so one transaction never holds millions of records (and progress can be told).
    const int fatia = 20000;
    auto anexo = Attachment::attach(loginDemo(caminhoBanco));
    for (int feitos = 0; feitos < quantidade;) {
        const int agora = std::min(fatia, quantidade - feitos);
        runSqlScript(*anexo, QStringLiteral("SET TERM ^ ;\n") + bloco.arg(agora) + QStringLiteral("^\n"));
        feitos += agora;
        if (progresso)
            progresso(feitos);
    }
}

void criarDemo(const QString& pasta, int pedidosExtras, const ProgressoPedidos& progresso)
{
    QDir dir(pasta);
    if (!dir.mkpath(QStringLiteral("bdados")) || !dir.mkpath(QStringLiteral("SQL")) || !dir.mkpath(QStringLiteral("Email")))
        throw std::runtime_error(("Não foi possível criar a pasta " + pasta).toStdString());
    const QString banco = dir.absoluteFilePath(QStringLiteral("bdados/demo.fdb"));
    QFile::remove(banco);
    {
        // A demo needs no synchronous writes, and its scale variant is written ten times faster without them.
        auto novo = Attachment::create(loginDemo(banco), false);
        runSqlScript(*novo, recurso(QStringLiteral("schema.sql")));
        runSqlScript(*novo, recurso(QStringLiteral("demo.sql")));
    }
    {
        // The DANFE template takes the first report code, the one demo.sql configures for the check screen.
        Connection conexao;
        const DatabaseLogin login = loginDemo(banco);
        conexao.settings().params = {QStringLiteral("Database=") + login.database, QStringLiteral("User_Name=") + login.user,
                                     QStringLiteral("Password=") + login.password};
        instalarModeloDanfe(conexao);
    }
    if (pedidosExtras > 0)
        adicionarPedidosAleatorios(banco, pedidosExtras, progresso);
    // Written fast, used safely: from here on a commit is on disk when it returns, as on a site's database, so a
    // completed order survives a killed server or a power cut.
    Attachment::attach(loginDemo(banco), true);

    gravarTexto(dir.absoluteFilePath(QStringLiteral("Parametros.ini")),
                QStringLiteral("[Banco]\n"
                               "Banco=DevartFireBird\n"
                               "VersaoFirebird=3\n"
                               "CHAVE=1\n"
                               "\n[Paths]\n"
                               "DB=MONO:demo.fdb\n"
                               "ACESSO=MONO:demo.fdb\n"
                               "USER=MONO:demo.fdb\n"
                               "\n[CodigoDaEmpresa]\n"
                               "CodEmpresa=1\n"
                               "\n[ETIQUETAS]\n"
                               "PORTA_IMPRESSAO=%1\n")
                    .arg(dir.absoluteFilePath(QStringLiteral("etiqueta.prn"))));
    gravarTexto(dir.absoluteFilePath(QStringLiteral("demo-scans.txt")), recurso(QStringLiteral("demo-scans.txt")));
}
