// Finding the invoice's XML file in the branch folder: month folder, the three names in order, the refusal.
#include "DanfeTeste.h"

#include "document/LocalizaXmlNFe.h"
#include "platform/dataset/RecordSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString chave = "35210258716523000119550000000573661346317847";

void grava(const QString& arquivo, const QByteArray& xml)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
}

DadosPedidoDanfe pedidoDeMaio()
{
    DadosPedidoDanfe p;
    p.numNota = "12345";
    p.chaveNFe = chave;
    p.emissao = QDateTime(QDate(2024, 5, 31), QTime(23, 59));
    return p;
}

DadosFilialDanfe filialEm(const QString& pasta)
{
    DadosFilialDanfe f;
    f.dirNFe = pasta;
    return f;
}

// An invoice whose number tells which file was read.
QByteArray nota(const char* nNF)
{
    return QString("<NFe><infNFe><ide><nNF>%1</nNF><tpAmb>1</tpAmb><tpEmis>1</tpEmis></ide></infNFe></NFe>")
        .arg(nNF)
        .toUtf8();
}

} // namespace

TEST(LocalizaXmlNFe, BasePathIsFolderMonthAndKey)
{
    EXPECT_EQ(caminhoBaseXmlNFe("/nfe/filial1", QDateTime(QDate(2024, 5, 17), QTime(10, 0)), chave),
              "/nfe/filial1/202405/" + chave);
    // A trailing separator in the stored folder only doubles the separator.
    EXPECT_EQ(caminhoBaseXmlNFe("/nfe/", QDateTime(QDate(2024, 12, 1), QTime()), "K"), "/nfe//202412/K");
    // A missing branch row: the path starts with the separator; a missing issue date is December 1899.
    EXPECT_EQ(caminhoBaseXmlNFe("", QDateTime(), "K"), "/189912/K");
    EXPECT_EQ(candidatosXmlNFe("/b/K"), QStringList({"/b/K-nfe.xml", "/b/K-nfeProc.xml", "/b/K-NFe-protocolo.xml"}));
}

TEST(LocalizaXmlNFe, TheFirstNameThatExistsIsRead)
{
    QTemporaryDir dir;
    const QString base = dir.path() + "/202405/" + chave;
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);

    grava(base + "-NFe-protocolo.xml", nota("3"));
    ResultadoDanfe r = montador.MontarDanfe(pedidoDeMaio(), filialEm(dir.path()), {});
    EXPECT_EQ(r.arquivo, base + "-NFe-protocolo.xml");
    EXPECT_EQ(cdsDados.asString("NUMNOTA"), "000000003");

    grava(base + "-nfeProc.xml", nota("2"));
    r = montador.MontarDanfe(pedidoDeMaio(), filialEm(dir.path()), {});
    EXPECT_EQ(r.arquivo, base + "-nfeProc.xml");
    EXPECT_EQ(cdsDados.asString("NUMNOTA"), "000000002");

    grava(base + "-nfe.xml", nota("1"));
    r = montador.MontarDanfe(pedidoDeMaio(), filialEm(dir.path() + "/"), {});
    EXPECT_EQ(r.situacao, SituacaoDanfe::Montado);
    EXPECT_EQ(QFileInfo(r.arquivo).fileName(), chave + "-nfe.xml");
    EXPECT_EQ(cdsDados.asString("NUMNOTA"), "000000001");
}

TEST(LocalizaXmlNFe, ANameDifferingOnlyInCaseIsAccepted)
{
    QTemporaryDir dir;
    grava(dir.path() + "/202405/" + chave + "-NFE.XML", nota("9"));
    EXPECT_EQ(localizaXmlNFe(dir.path() + "/202405/" + chave), dir.path() + "/202405/" + chave + "-NFE.XML");
}

TEST(LocalizaXmlNFe, AWindowsFolderIsReadThroughTheStationsMapping)
{
    // The ERP stored the share's path in its own letter case; the station mounts the share with the case it was
    // written with.
    QTemporaryDir dir;
    grava(dir.path() + "/Matriz/202405/" + chave + "-nfeProc.xml", nota("7"));
    ConfiguracaoDanfe configuracao;
    configuracao.caminhos.mapear("\\\\SERVIDOR\\NFE", dir.path());
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);
    ResultadoDanfe r = montador.MontarDanfe(pedidoDeMaio(), filialEm("\\\\servidor\\nfe\\MATRIZ\\"), configuracao);
    EXPECT_EQ(r.arquivo, dir.path() + "/Matriz/202405/" + chave + "-nfeProc.xml");
    EXPECT_EQ(cdsDados.asString("NUMNOTA"), "000000007");

    r = montador.MontarDanfe(pedidoDeMaio(), filialEm("\\\\SERVIDOR\\NFE\\Filial2"), configuracao);
    EXPECT_EQ(r.situacao, SituacaoDanfe::XmlNaoLocalizado);
    EXPECT_TRUE(r.mensagem.contains(dir.path() + "/Filial2/202405/" + chave + "-nfe.xml")) << r.mensagem.toStdString();
}

TEST(LocalizaXmlNFe, MissingFileIsRefusedWithTheInvoiceNumber)
{
    QTemporaryDir dir;
    // A file of another month is not looked at.
    grava(dir.path() + "/202406/" + chave + "-nfe.xml", nota("1"));
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);
    const ResultadoDanfe r = montador.MontarDanfe(pedidoDeMaio(), filialEm(dir.path()), {});
    EXPECT_EQ(r.situacao, SituacaoDanfe::XmlNaoLocalizado);
    // The message names the path the station looked for.
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Arquivo XML da nota \"12345\" não localizado: %1/202405/%2-nfe.xml "
                                            "(nem -nfeProc.xml, nem -NFe-protocolo.xml).")
                              .arg(dir.path(), chave));
    EXPECT_EQ(r.arquivo, "");
    EXPECT_TRUE(cdsDados.isActive());
    EXPECT_EQ(cdsDados.recordCount(), 0);
}

TEST(LocalizaXmlNFe, AFileThatIsNotXmlRaisesTheParserError)
{
    QTemporaryDir dir;
    grava(dir.path() + "/202405/" + chave + "-nfe.xml", "<NFe><infNFe>");
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);
    EXPECT_THROW(montador.MontarDanfe(pedidoDeMaio(), filialEm(dir.path()), {}), EXmlNFe);
}
