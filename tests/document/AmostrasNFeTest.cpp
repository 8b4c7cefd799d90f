// The real NF-e files of the sample folder, read where they are. The records of each file that builds are compared
// with its golden file, tests/document/golden/<file>.txt: the text "varnek --danfe-dados" prints, one NAME=value a
// line (for the files below without order values, exactly that program's output). They hold every value the earlier
// field-by-field tests had read off each XML by hand; the other fields are what the builder wrote when the files were
// made. A difference is listed field by field. VARNEK_REESCREVER_GOLDEN=1 writes the records built now into the
// golden files instead (read the change in git before committing it).
#include "DanfeTeste.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

DocumentoLido montaAmostra(const QString& nome, const DadosPedidoDanfe& pedido = {},
                           const ConfiguracaoDanfe& configuracao = {})
{
    return montaXml(conteudo(amostraNFe(nome)), pedido, configuracao);
}

// The file with its environment marked as production, to build what a test-environment file would hold.
QByteArray emProducao(QByteArray xml)
{
    const QByteArray homologacao = "<tpAmb>2</tpAmb>";
    const qsizetype ide = xml.indexOf(homologacao);   // the first one is ide's; protNFe's comes later
    EXPECT_GE(ide, 0);
    return xml.replace(ide, homologacao.size(), "<tpAmb>1</tpAmb>");
}

QString arquivoGolden(const QString& amostra)
{
    return qEnvironmentVariable("VARNEK_SOURCE_DIR") + QStringLiteral("/tests/document/golden/")
           + QString(amostra).replace(QStringLiteral(".xml"), QStringLiteral(".txt"));
}

// NAME -> value of a golden text, in its order.
QList<QPair<QString, QString>> campos(const QString& texto)
{
    QList<QPair<QString, QString>> lista;
    for (const QString& linha : texto.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype igual = linha.indexOf(u'=');
        lista.append({linha.left(igual), igual < 0 ? QString() : linha.mid(igual + 1)});
    }
    return lista;
}

// What differs between the golden text and the records built, one field a line: "NAME: golden «x», built «y»", a
// field only one side has, or the same fields in another order.
QString diferencas(const QString& golden, const QString& montado)
{
    const auto esperados = campos(golden);
    const auto obtidos = campos(montado);
    QMap<QString, QString> valoresObtidos;
    for (const auto& [nome, valor] : obtidos)
        valoresObtidos.insert(nome, valor);
    QMap<QString, QString> valoresEsperados;
    QStringList linhas;
    for (const auto& [nome, valor] : esperados) {
        valoresEsperados.insert(nome, valor);
        if (!valoresObtidos.contains(nome))
            linhas << QStringLiteral("%1: golden «%2», not built").arg(nome, valor);
        else if (valoresObtidos[nome] != valor)
            linhas << QStringLiteral("%1: golden «%2», built «%3»").arg(nome, valor, valoresObtidos[nome]);
    }
    for (const auto& [nome, valor] : obtidos)
        if (!valoresEsperados.contains(nome))
            linhas << QStringLiteral("%1: built «%2», not in the golden file").arg(nome, valor);
    if (linhas.isEmpty() && golden != montado)
        linhas << QStringLiteral("the same fields, in another order or with other line ends");
    return linhas.join(u'\n');
}

const QString mensagemHomologacao = QString::fromUtf8(
    "O sistema não imprime Danfe no modo FastReport quando o ambiente da nota não está homologado, mude para o modo "
    "Rave até obter a homologação!");

} // namespace

TEST(AmostrasNFe, TestEnvironmentFilesStopBeforeAnyRecord)
{
    // Also mod55-nfe_3 and _4, whose emission types are contingency ones: the environment is checked first.
    for (const char* nome : {"mod55-nfe.xml", "mod55-nfe_1.xml", "mod55-nfe_3.xml", "mod55-nfe_4.xml"}) {
        const DocumentoLido d = montaAmostra(nome);
        EXPECT_EQ(d.resultado.situacao, SituacaoDanfe::AmbienteHomologacao) << nome;
        EXPECT_EQ(d.resultado.mensagem, mensagemHomologacao) << nome;
        EXPECT_EQ(d.registros, 0) << nome;
    }
}

TEST(AmostrasNFe, ContingencyFilesAreRefusedOnceInProduction)
{
    for (const char* nome : {"mod55-nfe_3.xml", "mod55-nfe_4.xml"}) {
        DadosPedidoDanfe pedido;
        pedido.numNota = "992346";
        QByteArray xml = conteudo(amostraNFe(nome));
        xml.replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>");
        const DocumentoLido d = montaXml(xml, pedido);
        EXPECT_EQ(d.resultado.situacao, SituacaoDanfe::Contingencia) << nome;
        EXPECT_EQ(d.resultado.mensagem,
                  QString::fromUtf8("Arquivo XML da nota \"992346\" foi gerado para emissão em contingencia."));
        EXPECT_EQ(d.registros, 0) << nome;
    }
}

// One row per sample file that builds records: the order values it is built with, and whether it is marked as
// production first.
TEST(AmostrasNFe, RecordsOfEverySampleAreItsGoldenFile)
{
    DadosPedidoDanfe vendaAVista;   // the order row of the cancelled invoice: key, protocol, representative, term
    vendaAVista.chaveNFe = "35210258716523000119550000000573661346317847";
    vendaAVista.numProtocolo = "135210128765156";
    vendaAVista.dataRecibo = QDateTime(QDate(2021, 2, 4), QTime(14, 36, 36));
    vendaAVista.valor = 581.55;
    vendaAVista.prazo = "A VISTA";
    vendaAVista.representante = "Carlos Vendas";
    vendaAVista.codRepresentante = "12";
    struct Amostra {
        const char* arquivo;
        DadosPedidoDanfe pedido;
        bool emProducao;
        const char* oQueMostra;
    };
    const Amostra amostras[] = {
        {"cancelada_55_new.xml", vendaAVista, false, "two items, one cash instalment printed \"A VISTA\""},
        {"mod55-nfe.xml", {}, true, "older payment indicator (term sale), CSOSN items, seven instalments"},
        {"mod55-nfe_1.xml", {}, true, "the same issuer's other test-environment file"},
        {"mod55-nfe_5.xml", {}, false, "interstate sale, six additional lines: a second page"},
        {"nfe-41-itens.xml", {}, false, "41 items and seven instalments of a term sale"},
    };
    const bool reescrever = qEnvironmentVariableIntValue("VARNEK_REESCREVER_GOLDEN") == 1;
    for (const Amostra& amostra : amostras) {
        SCOPED_TRACE(std::string(amostra.arquivo) + ": " + amostra.oQueMostra);
        QByteArray xml = conteudo(amostraNFe(QString::fromLatin1(amostra.arquivo)));
        if (amostra.emProducao)
            xml = emProducao(xml);
        const TextoMontado montado = montaTexto(xml, amostra.pedido);
        ASSERT_EQ(montado.resultado.situacao, SituacaoDanfe::Montado) << montado.resultado.mensagem.toStdString();
        ASSERT_EQ(montado.registros, 1);
        QFile golden(arquivoGolden(QString::fromLatin1(amostra.arquivo)));
        if (reescrever) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate)) << golden.fileName().toStdString();
            golden.write(montado.texto.toUtf8());
            continue;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
        const QString esperado = QString::fromUtf8(golden.readAll());
        EXPECT_TRUE(esperado == montado.texto) << golden.fileName().toStdString() << " differs from the records:\n"
                                               << diferencas(esperado, montado.texto).toStdString();
    }
}

TEST(AmostrasNFe, CashInstalmentWithRealDueDateWhenTheParameterSaysS)
{
    ConfiguracaoDanfe configuracao;
    configuracao.gerarDupXmlAVista = "S";
    const DocumentoLido d = montaAmostra("cancelada_55_new.xml", {}, configuracao);
    EXPECT_EQ(d["VENCDUP1"], "04/02/2021");
    EXPECT_EQ(d["VALORDUP1"], "581,55");
}
