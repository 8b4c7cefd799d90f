// The shift summary of the journals as the supervisor's panel reads it too: prints still owed, the order on the
// screen, the last message shown.
#include "check/ResumoTurno.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDate kDia(2026, 12, 13);

// One journal entry; `leitura` the line typed after it, when there was one.
QByteArray entrada(const char* hora, const char* evento, const char* pedido, const char* resultado,
                   const char* mensagem, const char* leitura = nullptr)
{
    QByteArray linha = QByteArray("# 2026-12-13T") + hora + ".000\t" + evento + '\t' + pedido + '\t' + resultado + '\t'
                       + mensagem + '\n';
    if (leitura)
        linha += QByteArray(leitura) + '\n';
    return linha;
}

void escrever(const QString& pasta, const QString& estacao, const QByteArray& texto)
{
    QDir().mkpath(pasta);
    QFile f(pasta + u'/' + estacao + u'-' + kDia.toString(Qt::ISODate) + QStringLiteral(".txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

QByteArray concluido(const char* pedido, const char* impressoes)
{
    return entrada("09:00:00", "PEDIDO", pedido, "OK", "1", "BR1")
           + entrada("09:00:05", "CAIXA", pedido, "OK", "Código 1 conferido com sucesso.", "1")
           + entrada("09:00:06", "CARIMBO", pedido, impressoes, "2026-12-13T09:00:06.000")
           + entrada("09:00:06", "CONCLUSAO", pedido, "OK", "Pedido conferido com sucesso");
}

QStringList pendentes(const ResumoEstacao& r)
{
    QStringList lista;
    for (const ImpressaoPendente& p : r.impressoesPendentes)
        lista << p.pedido + u' ' + p.impressao + u' ' + p.erro;
    return lista;
}

} // namespace

TEST(ResumoTurno, ImpressoesPendentesAteUmaReimpressaoEmQualquerEstacao)
{
    struct Caso
    {
        const char* nome;
        QByteArray caixa1, caixa2;
        QStringList esperadas;   // caixa1's pending prints
    } casos[] = {
        {"etiqueta impressa", concluido("000101", "ETIQUETA") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", ""),
         {}, {}},
        {"etiqueta falhou", concluido("000101", "ETIQUETA") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "Sem papel"),
         {}, {"000101 ETIQUETA Sem papel"}},
        {"reimpressa na mesma estação",
         concluido("000101", "ETIQUETA") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "Sem papel")
             + entrada("09:10:00", "REIMPRESSAO", "000101", "ETIQUETA", ""),
         {}, {}},
        {"reimpressão que falhou também",
         concluido("000101", "ETIQUETA") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "Sem papel")
             + entrada("09:10:00", "REIMPRESSAO", "000101", "ETIQUETA", "Ainda sem papel"),
         {}, {"000101 ETIQUETA Sem papel"}},
        {"reimpressa em outra estação",
         concluido("000101", "ETIQUETA") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "Sem papel"),
         entrada("09:20:00", "REIMPRESSAO", "000101", "ETIQUETA", ""), {}},
        {"documento reimpresso como DANFE",
         concluido("000101", "ETIQUETA/DOCUMENTO") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "")
             + entrada("09:00:08", "IMPRESSAO", "000101", "DOCUMENTO", "Modelo inválido")
             + entrada("09:20:00", "REIMPRESSAO", "000101", "DANFE", ""),
         {}, {}},
        {"estação parou antes de imprimir", concluido("000101", "ETIQUETA/DOCUMENTO"), {},
         {"000101 ETIQUETA ", "000101 DOCUMENTO "}},
        {"outra estação carimbou primeiro",
         entrada("09:00:00", "PEDIDO", "000101", "OK", "1", "BR1")
             + entrada("09:00:06", "CARIMBO", "000101", "ETIQUETA", "2026-12-13T09:00:06.000")
             + entrada("09:00:06", "CONCLUSAO", "000101", "JA_CONFERIDO", "Pedido já conferido"),
         {}, {}},
    };
    for (const Caso& c : casos) {
        QTemporaryDir pasta;
        escrever(pasta.path(), QStringLiteral("caixa1"), c.caixa1);
        if (!c.caixa2.isEmpty())
            escrever(pasta.path(), QStringLiteral("caixa2"), c.caixa2);
        const QList<ResumoEstacao> resumos = resumirTurno(pasta.path(), QString(), kDia);
        ASSERT_FALSE(resumos.isEmpty()) << c.nome;
        EXPECT_EQ(resumos[0].estacao, QStringLiteral("caixa1")) << c.nome;
        EXPECT_EQ(pendentes(resumos[0]), c.esperadas) << c.nome << ": " << pendentes(resumos[0]).join(" | ").toStdString();
    }
}

TEST(ResumoTurno, PedidoNaTelaEUltimaMensagem)
{
    struct Caso
    {
        const char* nome;
        QByteArray diario;
        QString pedidoAtual, ultimaMensagem;
        bool fechada;
    } casos[] = {
        {"lendo caixas", entrada("09:00:00", "PEDIDO", "000104", "OK", "4", "BR4")
                             + entrada("09:00:03", "CAIXA", "000104", "CANCELADO", "Código 9 CANCELADO.", "9"),
         QStringLiteral("000104"), QStringLiteral("Código 9 CANCELADO."), false},
        {"concluído", concluido("000101", "ETIQUETA") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", ""),
         QString(), QStringLiteral("Pedido conferido com sucesso"), false},
        {"desistiu", entrada("09:00:00", "PEDIDO", "000104", "OK", "4", "BR4")
                         + entrada("09:01:00", "DESISTENCIA", "000104", "", "", "F2"),
         QString(), QString(), false},
        {"recusa e fechamento", entrada("09:00:00", "PEDIDO", "000103", "NAO_FATURADO", "Pedido não faturado", "BR3")
                                    + entrada("09:05:00", "FECHAMENTO", "", "", ""),
         QString(), QStringLiteral("Pedido não faturado"), true},
    };
    for (const Caso& c : casos) {
        QTemporaryDir pasta;
        escrever(pasta.path(), QStringLiteral("caixa1"), c.diario);
        const QList<ResumoEstacao> resumos = resumirTurno(pasta.path(), QString(), kDia);
        ASSERT_EQ(resumos.size(), 1) << c.nome;
        EXPECT_EQ(resumos[0].pedidoAtual, c.pedidoAtual) << c.nome;
        EXPECT_EQ(resumos[0].ultimaMensagem, c.ultimaMensagem) << c.nome;
        EXPECT_EQ(resumos[0].fechada, c.fechada) << c.nome;
        EXPECT_TRUE(resumos[0].ultimaEntrada.isValid()) << c.nome;
    }
}

TEST(ResumoTurno, GuardadosLeemDeNovoSoOQueMudou)
{
    QTemporaryDir pasta;
    escrever(pasta.path(), QStringLiteral("caixa1"),
             concluido("000101", "ETIQUETA") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "Sem papel"));
    escrever(pasta.path(), QStringLiteral("caixa2"), entrada("09:10:00", "PEDIDO", "000103", "NAO_FATURADO", "x", "B"));
    ResumosTurno turnos;
    QList<ResumoEstacao> resumos = turnos.resumir(pasta.path(), QString(), kDia);
    ASSERT_EQ(resumos.size(), 2);
    EXPECT_EQ(pendentes(resumos[0]), QStringList{"000101 ETIQUETA Sem papel"});

    // The other station reprints the label: the first one's journal, unchanged, is settled all the same.
    QFile segunda(pasta.filePath(QStringLiteral("caixa2-2026-12-13.txt")));
    ASSERT_TRUE(segunda.open(QIODevice::Append));
    segunda.write(entrada("09:20:00", "REIMPRESSAO", "000101", "ETIQUETA", ""));
    segunda.close();
    resumos = turnos.resumir(pasta.path(), QString(), kDia);
    ASSERT_EQ(resumos.size(), 2);
    EXPECT_TRUE(resumos[0].impressoesPendentes.isEmpty());
    EXPECT_EQ(resumos[1].ultimaMensagem, QStringLiteral("x"));
    EXPECT_EQ(resumos[1].recusas.value(QStringLiteral("PEDIDO NAO_FATURADO")), 1);

    // A journal that grew is read again.
    QFile primeira(pasta.filePath(QStringLiteral("caixa1-2026-12-13.txt")));
    ASSERT_TRUE(primeira.open(QIODevice::Append));
    primeira.write(entrada("09:30:00", "PEDIDO", "000104", "OK", "2", "BR4"));
    primeira.close();
    resumos = turnos.resumir(pasta.path(), QString(), kDia);
    ASSERT_EQ(resumos.size(), 2);
    EXPECT_EQ(resumos[0].pedidoAtual, QStringLiteral("000104"));
    EXPECT_EQ(resumos[1].recusas.value(QStringLiteral("PEDIDO NAO_FATURADO")), 1);
}
