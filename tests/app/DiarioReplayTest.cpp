// The station's scan journal seen from outside: a station process killed in the middle of an order and restarted,
// the journal replayed by support, and the shift summary.
#include "EstacaoInterrompida.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

struct Instalacao
{
    QTemporaryDir pasta;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();

    Instalacao()
    {
        QProcess criar;
        criar.start(programa(), {"--criar-demo", pasta.path()});
        EXPECT_TRUE(criar.waitForFinished(60000));
        EXPECT_EQ(criar.exitCode(), 0) << criar.readAllStandardError().toStdString();
        ambiente.insert("VARNEK_DIR", pasta.path());
    }

    QString banco() const { return pasta.filePath("bdados/demo.fdb"); }

    QString diario() const
    {
        return pasta.filePath(QStringLiteral("Conferencia/%1-%2.txt")
                                  .arg(QSysInfo::machineHostName(), QDate::currentDate().toString(Qt::ISODate)));
    }

    void iniciar(QProcess& p, const QStringList& argumentos) const
    {
        p.setProcessEnvironment(ambiente);
        p.start(programa(), argumentos);
        EXPECT_TRUE(p.waitForStarted());
    }

    // Runs the program to its end with `entrada` on its standard input; its banners.
    QStringList executar(const QStringList& argumentos, const QByteArray& entrada = {}) const
    {
        QProcess p;
        iniciar(p, argumentos);
        p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    QVariant consultar(const QString& sql) const
    {
        Connection conexao;
        conexao.settings().params = QStringList{"Database=" + banco()};
        Query q(&conexao);
        q.setSql(sql);
        q.open();
        return q.value(0);
    }
};

TEST(DiarioReplay, EstacaoMortaNoMeioDoPedidoRetomaComRetomar)
{
    Instalacao inst;
    const QStringList caixas = criarPedidoOitoCaixas(inst.banco());

    // Five of eight boxes, then the process is killed while it waits for the next scan.
    const QByteArray saida = lerCincoCaixasEMatar(inst.ambiente, caixas);
    ASSERT_EQ(saida.count('\n'), 5) << saida.toStdString();

    const QStringList banners = inst.executar({"--replay", "-", "--retomar"}, (caixas.mid(5).join('\n') + '\n').toUtf8());
    EXPECT_EQ(banners, (QStringList{
                           "SUCESSO: Pedido 000120 retomado: 5 de 8 volumes lidos",
                           "SUCESSO: Código 1200006 conferido com sucesso.",
                           "SUCESSO: Código 1200007 conferido com sucesso.",
                           "SUCESSO: Código 1200008 conferido com sucesso.",
                           "SUCESSO: Pedido conferido com sucesso",
                       }));
    EXPECT_EQ(inst.consultar("select count(*) from PEDVENDA where NUM_PV = '000120' and DTCONFITENS_PV is not null").toInt(), 1);
    EXPECT_EQ(inst.consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1200'").toInt(), 1);
}

TEST(DiarioReplay, DiarioReproduzOsBannersEResumeOTurno)
{
    Instalacao turno;
    const QStringList banners = turno.executar({"--replay", turno.pasta.filePath("demo-scans.txt")});
    ASSERT_EQ(banners.size(), 12);

    // Support replays the station's journal on a fresh copy of the same data.
    Instalacao suporte;
    EXPECT_EQ(suporte.executar({"--replay", turno.diario()}), banners);

    QProcess resumo;
    turno.iniciar(resumo, {"--resumo-turno", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))});
    ASSERT_TRUE(resumo.waitForFinished(30000));
    EXPECT_EQ(resumo.exitCode(), 0) << resumo.readAllStandardError().toStdString();
    QStringList linhas = QString::fromUtf8(resumo.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The times depend on this run: only their lines are checked.
    ASSERT_EQ(linhas.size(), 14) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.takeAt(12).startsWith("  Mediana por pedido: "));
    EXPECT_TRUE(linhas.takeAt(12).startsWith("  Maior intervalo: "));
    EXPECT_TRUE(linhas.takeAt(3).startsWith("  Pedidos por hora: "));
    EXPECT_EQ(linhas, (QStringList{
                          "Estação " + QSysInfo::machineHostName() + " - " + QDate::currentDate().toString("dd/MM/yyyy"),
                          "  Pedidos conferidos: 1",
                          "  Volumes: 4",
                          "  Recusas: 7",
                          "    CAIXA CANCELADO: 1",
                          "    CAIXA JA_CONFERIDO: 1",
                          "    CAIXA NAO_ENCONTRADO: 1",
                          "    CAIXA NAO_LOCALIZADO: 1",
                          "    PEDIDO JA_CONFERIDO: 1",
                          "    PEDIDO NAO_FATURADO: 1",
                          "    PEDIDO PEDIDO_EMBARCADO: 1",
                      }));
}

} // namespace
