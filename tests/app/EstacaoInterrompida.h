#pragma once
#include "platform/db/Attachment.h"
#include "platform/dbscript/SqlScript.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

// Order 000120 of the demo installation's database, eight unit boxes of one product in two sizes (labels
// 1200001..1200008), tracking number QB120000000BR. Returns the labels in scan order.
inline QStringList criarPedidoOitoCaixas(const QString& banco)
{
    QString script = "INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV, TRANSP_PV) "
                     "VALUES ('000120', 'LV-6120', 900, '2026-12-11 08:00:00', 50);\n"
                     "INSERT INTO NOTASAI (FILIAL_NS, DOCTO_NS, SERIE_NS, EMISSAO_NS, VALOR_NS) "
                     "VALUES (1, '1200', '1', '2026-12-11 09:00:00', 799.20);\n"
                     "INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (1, '1200', '1', '000120');\n"
                     "INSERT INTO E_PEDIDOS (ID_PE, NUM_PEDIDO_PE, NUM_PEDVENDA_PE, NOME_CLI_PE, ID_PERFIL_INTEGRACAO_PE, "
                     "TRACKING_NUMBER_PE, ETIQ_CONTEUDO_PE) VALUES (120, 'LV-6120', '000120', 'Loja Atacado', 1, 'QB120000000BR', 'ETQ120');\n";
    QStringList caixas;
    const char* tamanhos[] = {"38", "39"};
    for (int item = 0; item < 2; ++item) {
        script += QStringLiteral("INSERT INTO ITENSPV (PEDIDO_IT, ITEM_IT, PROD_IT, PADRON_IT, SIT_IT) VALUES ('000120', %1, 'TN100', '001', 'A');\n"
                                 "INSERT INTO ITENSPVGRADE (PEDIDO_IT, ITEM_IT, TAM_IT, QTPED_IT) VALUES ('000120', %1, '%2', 4);\n")
                      .arg(item + 1)
                      .arg(tamanhos[item]);
        for (int n = 1; n <= 4; ++n) {
            const QString codigo = QString::number(1200000 + item * 4 + n);
            caixas << codigo;
            script += QStringLiteral("INSERT INTO CODCXUNIT (CODIGO_CX, PROD_CX, PADRON_CX, TAM_CX) VALUES (%1, 'TN100', '001', '%2');\n")
                          .arg(codigo, tamanhos[item]);
        }
    }
    runSqlScript(*Attachment::attach({banco, "SYSDBA", "x", 3}), script);
    return caixas;
}

// A station replaying the order's tracking number and its first five boxes, killed (SIGKILL) once it has shown their
// five banners, waiting for the next scan. Returns the banners it printed.
inline QByteArray lerCincoCaixasEMatar(const QProcessEnvironment& ambiente, const QStringList& caixas)
{
    QProcess estacao;
    estacao.setProcessEnvironment(ambiente);
    estacao.start(qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"), {"--replay", "-"});
    estacao.waitForStarted();
    estacao.write(("QB120000000BR\n" + caixas.mid(0, 5).join('\n') + '\n').toUtf8());
    QByteArray saida;
    QElapsedTimer relogio;
    relogio.start();
    // A second without output is no end: a loaded machine starts the station slowly.
    while (saida.count('\n') < 5 && relogio.elapsed() < 60000 && estacao.state() == QProcess::Running) {
        estacao.waitForReadyRead(1000);
        saida += estacao.readAllStandardOutput();
    }
    estacao.kill();
    estacao.waitForFinished(15000);
    return saida;
}
