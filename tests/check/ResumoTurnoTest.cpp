// The shift summary of the journals as the supervisor's panel reads it too: prints still owed, the order on the
// screen, the last message shown.
#include "check/ResumoTurno.h"

#include "check/DiarioConferencia.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// The day whose journal files are written and summarized; entrada hard-codes the same date in
// every timestamp, so the two must agree.
const QDate kDia(2026, 12, 13);

// One journal entry; `leitura` the line typed after it, when there was one.
QByteArray entrada(const char* hora, const char* evento, const char* pedido, const char* resultado,
                   const char* mensagem, const char* leitura = nullptr)
{
    // Entry layout: "# <date>T<time>.000", then event, order, result and message separated by
    // tabs, ending in a newline.
    QByteArray linha = QByteArray("# 2026-12-13T") + hora + ".000\t" + evento + '\t' + pedido + '\t' + resultado + '\t'
                       + mensagem + '\n';
    // With no reading the entry is one line; otherwise the typed text follows on its own line.
    if (leitura)
        linha += QByteArray(leitura) + '\n';
    return linha;
}

void escrever(const QString& pasta, const QString& estacao, const QByteArray& texto)
{
    QDir().mkpath(pasta);
    // Journal name is station, dash, ISO day, ".txt", such as caixa1-2026-12-13.txt, the names the
    // later tests open directly.
    QFile f(pasta + u'/' + estacao + u'-' + kDia.toString(Qt::ISODate) + QStringLiteral(".txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // WriteOnly truncates, so each call leaves only the given text.
    f.write(texto);
}

// A completed order: lookup, one box, the stamp whose result names the prints due, and the
// conclusion. With "ETIQUETA/DOCUMENTO" and nothing after it, both prints are pending.
QByteArray concluido(const char* pedido, const char* impressoes)
{
    return entrada("09:00:00", "PEDIDO", pedido, "OK", "1", "BR1")
           + entrada("09:00:05", "CAIXA", pedido, "OK", "Código 1 conferido com sucesso.", "1")
           + entrada("09:00:06", "CARIMBO", pedido, impressoes, "2026-12-13T09:00:06.000")
           + entrada("09:00:06", "CONCLUSAO", pedido, "OK", "Pedido conferido com sucesso");
}

// One line per pending print as "order print error"; an empty error leaves a trailing blank, such
// as "000101 ETIQUETA ".
QStringList pendentes(const ResumoEstacao& r)
{
    QStringList lista;
    for (const ImpressaoPendente& p : r.impressoesPendentes)
        lista << p.pedido + u' ' + p.impressao + u' ' + p.erro;
    return lista;
}

// Every figure of a summary, to compare two computations of it.
QString descrever(const ResumoEstacao& r)
{
    // Empty optionals are written as "-" so that a missing figure and a figure of 0 compare
    // differently.
    QStringList partes{r.estacao, QString::number(r.pedidos), QString::number(r.volumes),
                       r.pedidosPorHora ? QString::number(*r.pedidosPorHora) : QStringLiteral("-"),
                       r.medianaSegundos ? QString::number(*r.medianaSegundos) : QStringLiteral("-"),
                       QString::number(r.maiorIntervaloSegundos), r.aviso, r.ultimaEntrada.toString(Qt::ISODateWithMs),
                       r.pedidoAtual, r.fechada ? QStringLiteral("fechada") : QStringLiteral("aberta"), r.ultimaMensagem};
    for (auto it = r.recusas.cbegin(); it != r.recusas.cend(); ++it)
        partes << it.key() + u'=' + QString::number(it.value());
    for (double d : r.duracoesSegundos)
        partes << QString::number(d);
    partes << pendentes(r);
    return partes.join(u'|');
}

QString descrever(const QList<ResumoEstacao>& resumos)
{
    QStringList linhas;
    for (const ResumoEstacao& r : resumos)
        linhas << descrever(r);
    return linhas.join(u'\n');
}

// Appends, creating the folder first, so a journal can be grown piece by piece as a station writes
// it.
void acrescentar(const QString& arquivo, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(bytes);
}

// Another file put in the journal's place, as a copy put back does.
void substituir(const QString& arquivo, const QByteArray& bytes)
{
    // The new content is written beside the journal and renamed over it, so the file is replaced
    // rather than rewritten in place.
    QFile novo(arquivo + QStringLiteral(".novo"));
    ASSERT_TRUE(novo.open(QIODevice::WriteOnly));
    novo.write(bytes);
    novo.close();
    // Fails the test if the rename does not succeed.
    ASSERT_TRUE(::rename(QFile::encodeName(novo.fileName()).constData(), QFile::encodeName(arquivo).constData()) == 0);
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
        {"reimpressão que falhou também: o erro mais novo",
         concluido("000101", "ETIQUETA") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "Sem papel")
             + entrada("09:10:00", "REIMPRESSAO", "000101", "ETIQUETA", "Ainda sem papel"),
         {}, {"000101 ETIQUETA Ainda sem papel"}},
        {"enviada e a estação parou", concluido("000101", "ETIQUETA") + entrada("09:00:07", "ENVIO", "000101", "ETIQUETA", ""),
         {}, {"000101 ETIQUETA "}},
        {"dispensada pelo operador",
         concluido("000101", "ETIQUETA") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "Sem papel")
             + entrada("09:30:00", "DISPENSA", "000101", "ETIQUETA", ""),
         {}, {}},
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
    // A fresh folder per case keeps one case's journals from settling another's prints.
    for (const Caso& c : casos) {
        QTemporaryDir pasta;
        escrever(pasta.path(), QStringLiteral("caixa1"), c.caixa1);
        // The second station's journal exists only in the cases that give it entries.
        if (!c.caixa2.isEmpty())
            escrever(pasta.path(), QStringLiteral("caixa2"), c.caixa2);
        // No reserve folder, only the journal folder for the day.
        const QList<ResumoEstacao> resumos = resumirTurno(pasta.path(), QString(), kDia);
        ASSERT_FALSE(resumos.isEmpty()) << c.nome;
        // The expectations assume caixa1's summary comes first.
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
    // Each case is a single station's journal, so exactly one summary must come back.
    for (const Caso& c : casos) {
        QTemporaryDir pasta;
        escrever(pasta.path(), QStringLiteral("caixa1"), c.diario);
        const QList<ResumoEstacao> resumos = resumirTurno(pasta.path(), QString(), kDia);
        ASSERT_EQ(resumos.size(), 1) << c.nome;
        EXPECT_EQ(resumos[0].pedidoAtual, c.pedidoAtual) << c.nome;
        EXPECT_EQ(resumos[0].ultimaMensagem, c.ultimaMensagem) << c.nome;
        EXPECT_EQ(resumos[0].fechada, c.fechada) << c.nome;
        // Every case has entries, so the time of the last one is always set.
        EXPECT_TRUE(resumos[0].ultimaEntrada.isValid()) << c.nome;
    }
}

TEST(ResumoTurno, GuardadosLeemDeNovoSoOQueMudou)
{
    QTemporaryDir pasta;
    escrever(pasta.path(), QStringLiteral("caixa1"),
             concluido("000101", "ETIQUETA") + entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "Sem papel"));
    escrever(pasta.path(), QStringLiteral("caixa2"), entrada("09:10:00", "PEDIDO", "000103", "NAO_FATURADO", "x", "B"));
    // Kept across the three calls below, so each one after the first reuses what earlier calls
    // read.
    ResumosTurno turnos;
    QList<ResumoEstacao> resumos = turnos.resumir(pasta.path(), QString(), kDia);
    ASSERT_EQ(resumos.size(), 2);
    // The failed label is pending before any other station acts.
    EXPECT_EQ(pendentes(resumos[0]), QStringList{"000101 ETIQUETA Sem papel"});

    // The other station reprints the label: the first one's journal, unchanged, is settled all the same.
    QFile segunda(pasta.filePath(QStringLiteral("caixa2-2026-12-13.txt")));
    ASSERT_TRUE(segunda.open(QIODevice::Append));
    // Only caixa2's journal changes; caixa1's stays byte for byte the same.
    segunda.write(entrada("09:20:00", "REIMPRESSAO", "000101", "ETIQUETA", ""));
    segunda.close();
    resumos = turnos.resumir(pasta.path(), QString(), kDia);
    ASSERT_EQ(resumos.size(), 2);
    // The unchanged journal's pending print is settled by the other station's reprint, so pending
    // prints are matched across stations on every computation.
    EXPECT_TRUE(resumos[0].impressoesPendentes.isEmpty());
    EXPECT_EQ(resumos[1].ultimaMensagem, QStringLiteral("x"));
    // Refusals are counted by event and result; caixa2's one refusal counts 1.
    EXPECT_EQ(resumos[1].recusas.value(QStringLiteral("PEDIDO NAO_FATURADO")), 1);

    // A journal that grew is read again.
    QFile primeira(pasta.filePath(QStringLiteral("caixa1-2026-12-13.txt")));
    ASSERT_TRUE(primeira.open(QIODevice::Append));
    // caixa1 gains a new lookup at the end of its journal.
    primeira.write(entrada("09:30:00", "PEDIDO", "000104", "OK", "2", "BR4"));
    primeira.close();
    resumos = turnos.resumir(pasta.path(), QString(), kDia);
    ASSERT_EQ(resumos.size(), 2);
    // The grown journal is read again: its current order is the new one.
    EXPECT_EQ(resumos[0].pedidoAtual, QStringLiteral("000104"));
    // Re-reading caixa1 does not count caixa2's refusal twice.
    EXPECT_EQ(resumos[1].recusas.value(QStringLiteral("PEDIDO NAO_FATURADO")), 1);
}

// The panel reads only what each journal gained since its last computation: whatever happens to the files between two
// computations, what it gives is what a read of the whole day gives.
TEST(ResumoTurno, LidosAosPoucosComoODiaLidoInteiro)
{
    QTemporaryDir raiz;
    // The reserve folder holds a second copy of a station's journal under the same name.
    const QString pasta = raiz.filePath(QStringLiteral("Conferencia")), reserva = raiz.filePath(QStringLiteral("reserva"));
    const QString caixa1 = pasta + QStringLiteral("/caixa1-2026-12-13.txt");
    const QString caixa1Reserva = reserva + QStringLiteral("/caixa1-2026-12-13.txt");
    const QString caixa2 = pasta + QStringLiteral("/caixa2-2026-12-13.txt");
    // Drops the last four bytes, so the entry ends mid-line, as a crash would leave it.
    const QByteArray cortada = entrada("09:02:00", "CAIXA", "000102", "OK", "Código 2 conferido com sucesso.", "2");
    // The entry written both after the cut in the journal and in the reserve.
    const QByteArray repetida = entrada("09:03:00", "CAIXA", "000102", "OK", "Código 3 conferido com sucesso.", "3");
    // 200 control bytes, a line that is no entry.
    const QByteArray lixo(200, '\x01');
    // Ten bytes past linhaMaxima, so the line is longer than a journal line may be.
    const QByteArray longa(DiarioConferencia::linhaMaxima + 10, 'x');
    // A valid entry written after the long line.
    const QByteArray depois = entrada("10:00:00", "PEDIDO", "000110", "OK", "1", "BR10");
    // A change to the files, named for the failure message.
    struct Passo
    {
        const char* nome;
        std::function<void()> fazer;
    } passos[] = {
        {"um pedido", [&] { acrescentar(caixa1, concluido("000101", "ETIQUETA")); }},
        {"linha pela metade", [&] { acrescentar(caixa1, entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "Sem papel").left(30)); }},
        {"linha completada", [&] { acrescentar(caixa1, entrada("09:00:07", "IMPRESSAO", "000101", "ETIQUETA", "Sem papel").mid(30)); }},
        {"entrada de duas linhas sem a leitura", [&] { acrescentar(caixa1, entrada("09:01:00", "PEDIDO", "000102", "OK", "2", nullptr)); }},
        {"leitura pela metade", [&] { acrescentar(caixa1, "BR"); }},
        {"leitura completada", [&] { acrescentar(caixa1, "2\n"); }},
        {"outra estação reimprime", [&] { acrescentar(caixa2, entrada("09:02:30", "REIMPRESSAO", "000101", "ETIQUETA", "")); }},
        {"entrada cortada por uma queda", [&] { acrescentar(caixa1, cortada.left(cortada.size() - 4)); }},
        {"a marca do corte e a entrada seguinte", [&] { acrescentar(caixa1, "\n#\n" + repetida); }},
        {"a reserva começa: sua primeira linha pela metade", [&] { acrescentar(caixa1Reserva, "#"); }},
        {"a reserva com a entrada que também chegou ao diário",
         [&] { acrescentar(caixa1Reserva, "~\n" + repetida + entrada("09:04:00", "CAIXA", "000102", "NAO_ENCONTRADO", "x", "9")); }},
        {"a reserva cresce", [&] { acrescentar(caixa1Reserva, concluido("000103", "ETIQUETA/DOCUMENTO")); }},
        {"lixo e uma linha longa pela metade", [&] { acrescentar(caixa1Reserva, lixo + '\n' + longa.left(DiarioConferencia::linhaMaxima / 2)); }},
        {"a linha longa termina", [&] { acrescentar(caixa1Reserva, longa.mid(DiarioConferencia::linhaMaxima / 2) + '\n' + depois); }},
        {"o diário cresce depois da reserva", [&] { acrescentar(caixa1, entrada("09:05:00", "FECHAMENTO", "", "", "")); }},
        {"o diário cortado mais curto", [&] { ASSERT_TRUE(QFile::resize(caixa1, concluido("000101", "ETIQUETA").size())); }},
        {"a reserva trocada por outra maior", [&] { substituir(caixa1Reserva, concluido("000104", "ETIQUETA") + repetida + depois); }},
        {"o diário trocado por outro do mesmo tamanho",
         [&] {
             // Swapping 000101 for 000109 keeps the byte count, so the file's size alone does not
             // show the change.
             QByteArray outro = concluido("000101", "ETIQUETA");
             outro.replace("000101", "000109");
             substituir(caixa1, outro);
         }},
        {"a reserva some", [&] { ASSERT_TRUE(QFile::remove(caixa1Reserva)); }},
        {"a outra estação trocada por um diário vazio", [&] { substituir(caixa2, {}); }},
    };
    // One object across all steps, so each call reads only what changed since the step before.
    ResumosTurno turnos;
    for (const Passo& p : passos) {
        p.fazer();
        // The incremental result must equal a fresh read of the whole day after every change.
        const QString aosPoucos = descrever(turnos.resumir(pasta, reserva, kDia));
        const QString inteiro = descrever(resumirTurno(pasta, reserva, kDia));
        EXPECT_EQ(aosPoucos.toStdString(), inteiro.toStdString()) << p.nome;
        // Asked again with nothing changed, it gives the same.
        EXPECT_EQ(descrever(turnos.resumir(pasta, reserva, kDia)).toStdString(), inteiro.toStdString()) << p.nome;
    }
    // Another day is read from its own files.
    acrescentar(pasta + QStringLiteral("/caixa1-2026-12-14.txt"), entrada("08:00:00", "PEDIDO", "000120", "OK", "1", "BR"));
    // After the day changes, the kept object must read the new day's own file and give what a full
    // read of it gives.
    EXPECT_EQ(descrever(turnos.resumir(pasta, reserva, kDia.addDays(1))).toStdString(),
              descrever(resumirTurno(pasta, reserva, kDia.addDays(1))).toStdString());
}
