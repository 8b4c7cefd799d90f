// The DANFE of the real NF-e samples, written to PDF by "varnek --danfe-pdf" and read back with poppler and zbar:
// every key value of the XML is on the sheet, the item table continues on the right number of sheets, the barcode
// gives the access key.
#include "reports/AplicacaoGrafica.h"
#include "reports/FerramentasPdf.h"

#include "ModoDanfePdf.h"
#include "document/MontadorDanfe.h"
#include "platform/dataset/RecordSet.h"
#include "reports/EntregaDanfe.h"
#include "reports/ExportacaoHtml.h"
#include "reports/ModeloDanfe.h"
#include "reports/TdmFastReport.h"
#include "reports/XmlDanfe.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "support/AmostrasNFe.h"

namespace {

struct Execucao {
    int codigo = 0;
    QString erro;
};

// Runs the --danfe-pdf entry point in process and keeps its exit code and everything it wrote to
// its error stream.
Execucao danfePdf(const QString& xml, const QString& pdf)
{
    garantirAplicacaoGrafica();
    QByteArray erro;
    Execucao e;
    {
        // The inner scope destroys the QTextStream, which flushes its buffer into erro before erro
        // is decoded below; reading erro inside the scope could miss text.
        QTextStream err(&erro, QIODevice::WriteOnly);
        e.codigo = danfePdfMain(xml, pdf, QString(), err);
    }
    e.erro = QString::fromUtf8(erro);
    return e;
}

// Reads the values the DANFE must show straight from the XML.
struct ValoresNFe {
    // Each value is already formatted the way the sheet prints it, so the tests can search for it
    // as plain text.
    QString chave, emitente, destinatario, numero, totalNota, totalProdutos, cnpjEmitente;
    QStringList codigos;
};

QString valorImpresso(const QString& xml)
{
    // Formats an XML decimal in Brazilian Portuguese with two places: "238643.07" becomes
    // "238.643,07" (dot groups, comma decimals).
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(xml.toDouble(), 'f', 2);
}

ValoresNFe valoresDoXml(const QString& arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QStringList caminho;
    ValoresNFe v;
    // Matches on the end of the slash-joined element path, so "infNFe/emit/xNome" matches whatever
    // elements enclose infNFe.
    const auto em = [&caminho](const char* final) { return caminho.join(u'/').endsWith(QLatin1String(final)); };
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            caminho << xml.name().toString();
            // The key is the Id attribute minus its first three characters: Id "NFe1" gives "1".
            if (xml.name() == u"infNFe")
                v.chave = xml.attributes().value(QLatin1String("Id")).mid(3).toString();
        } else if (token == QXmlStreamReader::EndElement) {
            caminho.removeLast();
        } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
            const QString t = xml.text().toString();
            // Only the first 40 characters of the issuer's name are compared.
            if (em("infNFe/emit/xNome"))
                v.emitente = t.left(40);
            else if (em("infNFe/emit/CNPJ"))
                v.cnpjEmitente = t.left(2) + u'.' + t.mid(2, 3) + u'.' + t.mid(5, 3) + u'/' + t.mid(8, 4) + u'-' + t.mid(12);
            else if (em("infNFe/dest/xNome"))
                v.destinatario = t;
            else if (em("infNFe/ide/nNF")) {
                // Pads the number to nine digits and groups it by three: "69916" becomes
                // "000069916", then "000.069.916".
                const QString n = t.rightJustified(9, u'0');
                v.numero = n.left(3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6);
            } else if (em("infNFe/total/ICMSTot/vNF"))
                v.totalNota = valorImpresso(t);
            else if (em("infNFe/total/ICMSTot/vProd"))
                v.totalProdutos = valorImpresso(t);
            else if (em("infNFe/det/prod/cProd"))
                v.codigos << t;
        }
    }
    return v;
}

// Splits the key into groups of four separated by blanks: "12345678" gives "1234 5678"; a length
// not divisible by four leaves a shorter last group.
QString agrupada(const QString& chave)
{
    QStringList grupos;
    for (int i = 0; i < chave.size(); i += 4)
        grupos << chave.mid(i, 4);
    return grupos.join(u' ');
}

class DanfePdf : public ::testing::Test {
protected:
    // A fresh temporary folder per test, removed with the fixture, so output files never leak
    // between tests.
    QTemporaryDir pasta;
    QString pdf(const QString& nome) const { return pasta.filePath(nome + QStringLiteral(".pdf")); }
};

TEST_F(DanfePdf, CadaAmostraMostraOsValoresDoXmlEOCodigoDeBarrasDaChave)
{
    const struct {
        const char* arquivo;
        int folhas;
    } amostras[] = {{"cancelada_55_new.xml", 1}, {"mod55-nfe_5.xml", 1}, {"nfe-41-itens.xml", 2}};
    for (const auto& a : amostras) {
        SCOPED_TRACE(a.arquivo);
        const QString saida = pdf(QString::fromLatin1(a.arquivo));
        // The sample path comes from amostraNFe, and a nonzero code stops this sample at once,
        // since nothing below could be read.
        const Execucao e = danfePdf(amostraNFe(QString::fromLatin1(a.arquivo)), saida);
        ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
        EXPECT_TRUE(e.erro.isEmpty());

        const ValoresNFe v = valoresDoXml(amostraNFe(QString::fromLatin1(a.arquivo)));
        const QString texto = textoDoPdf(saida);
        // Every header value from the XML must appear somewhere in the PDF text, the key in its
        // grouped form.
        for (const QString& esperado : {v.emitente, v.destinatario, QStringLiteral("Nº ") + v.numero, v.totalNota,
                                        v.totalProdutos, v.cnpjEmitente, agrupada(v.chave)})
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
        for (const QString& codigo : v.codigos)
            EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("(^|\\s)%1\\s").arg(QRegularExpression::escape(codigo)))), 1)
                << "item " << codigo.toStdString();

        ASSERT_EQ(paginasDoPdf(saida), a.folhas);
        for (int folha = 1; folha <= a.folhas; ++folha) {
            EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA %1/%2").arg(folha).arg(a.folhas)));
            // Every sheet carries a barcode, and decoding it must give exactly the access key.
            EXPECT_EQ(codigosDeBarras(saida, folha), QStringList{v.chave}) << "folha " << folha;
        }
        EXPECT_EQ(texto.count(QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR")), 1);   // first sheet only
        EXPECT_EQ(texto.count(QStringLiteral("DESTINATÁRIO / REMETENTE")), 1);
        EXPECT_EQ(texto.count(QStringLiteral("DADOS ADICIONAIS")), 1);
        EXPECT_EQ(texto.count(QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO")), a.folhas);   // column titles on every sheet
        // Only the invoice whose file records its cancellation is marked.
        EXPECT_EQ(texto.contains(QStringLiteral("NF-e CANCELADA")), qstrcmp(a.arquivo, "cancelada_55_new.xml") == 0);
    }
}

TEST_F(DanfePdf, NotaDeHomologacaoOuArquivoRuimNaoGeraPdf)
{
    // Each of these samples must fail with exit code 1, report that the invoice's environment is
    // not approved and leave no PDF behind.
    for (const char* arquivo : {"mod55-nfe.xml", "mod55-nfe_1.xml", "mod55-nfe_3.xml", "mod55-nfe_4.xml"}) {
        const QString saida = pdf(QString::fromLatin1(arquivo));
        const Execucao e = danfePdf(amostraNFe(QString::fromLatin1(arquivo)), saida);
        EXPECT_EQ(e.codigo, 1) << arquivo;
        EXPECT_TRUE(e.erro.contains(QStringLiteral("ambiente da nota não está homologado"))) << e.erro.toStdString();
        EXPECT_FALSE(QFile::exists(saida));
    }
    // A missing input fails with code 1, and the message names the file.
    const Execucao inexistente = danfePdf(pasta.filePath("nao-existe.xml"), pdf("x"));
    EXPECT_EQ(inexistente.codigo, 1);
    EXPECT_TRUE(inexistente.erro.contains(QStringLiteral("nao-existe.xml")));

    QFile quebrado(pasta.filePath("quebrado.xml"));
    ASSERT_TRUE(quebrado.open(QIODevice::WriteOnly));
    // Truncated XML that stops inside an open element: it must fail with some message and write no
    // file.
    quebrado.write("<nfeProc><NFe><infNFe Id=\"NFe1\"><ide>");
    quebrado.close();
    const Execucao ruim = danfePdf(quebrado.fileName(), pdf("quebrado"));
    EXPECT_EQ(ruim.codigo, 1);
    EXPECT_FALSE(ruim.erro.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf("quebrado")));
}

// The longest text the layout allows, one word without a blank, is cut at the box's width and read whole, in order.
TEST_F(DanfePdf, PalavraSemEspacosQuebraNaLarguraDoQuadro)
{
    QByteArray palavra;
    // Grows by 25 letters until it reaches 5000 characters, exactly 200 copies.
    while (palavra.size() < 5000)
        palavra += "ABCDEFGHIJKLMNOPQRSTUVWXY";
    QFile original(amostraNFe(QStringLiteral("nfe-41-itens.xml")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << "set VARNEK_SAMPLES_DIR to the NF-e samples folder";
    QString xml = QString::fromUtf8(original.readAll());
    // Replaces the additional-information text with the single long word; [^<]* only matches an
    // element holding plain text.
    xml.replace(QRegularExpression(QStringLiteral("<infCpl>[^<]*</infCpl>")),
                QStringLiteral("<infCpl>%1</infCpl>").arg(QString::fromLatin1(palavra)));
    QFile alterado(pasta.filePath(QStringLiteral("palavra.xml")));
    ASSERT_TRUE(alterado.open(QIODevice::WriteOnly));
    alterado.write(xml.toUtf8());
    alterado.close();

    const Execucao e = danfePdf(alterado.fileName(), pdf(QStringLiteral("palavra")));
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    QStringList pedacos;
    // Only runs of 20 or more letters count, so a piece shorter than that at a line end would be
    // dropped and the join below would fail; the check thus also requires every wrapped piece to
    // hold at least 20 letters.
    static const QRegularExpression trecho(QStringLiteral("[A-Y]{20,}"));
    for (const QString& linha : textoDoPdf(pdf(QStringLiteral("palavra"))).split(u'\n'))
        for (const QRegularExpressionMatch& m : trecho.globalMatch(linha))
            pedacos << m.captured();
    // More than 20 pieces means the word was wrapped at least 20 times.
    EXPECT_GT(pedacos.size(), 20);
    EXPECT_EQ(pedacos.join(QString()), QString::fromLatin1(palavra));
}

TEST(XmlDanfe, CancelamentoPorEventoRegistradoOuProtocolo)
{
    // Builds a minimal production invoice followed by whatever protocol or event markup each case
    // adds after NFe.
    const auto nota = [](const QString& depois) {
        return QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe1\"><ide><tpAmb>1</tpAmb></ide></infNFe></NFe>%1</nfeProc>")
            .arg(depois)
            .toUtf8();
    };
    const auto evento = [](const char* tipo, const char* status) {
        return QStringLiteral("<retEvento><infEvento><tpEvento>%1</tpEvento><cStat>%2</cStat></infEvento></retEvento>")
            .arg(QLatin1String(tipo), QLatin1String(status));
    };
    const struct {
        QString depois;
        bool cancelada;
    } casos[] = {
        {QString(), false},
        {QStringLiteral("<protNFe><infProt><cStat>100</cStat></infProt></protNFe>"), false},
        {QStringLiteral("<protNFe><infProt><cStat>101</cStat></infProt></protNFe>"), true},
        {QStringLiteral("<protNFe><infProt><cStat>100</cStat></infProt></protNFe>") + evento("110111", "135"), true},
        {evento("110111", "155"), true},
        {evento("110111", "573"), false},   // rejected: the invoice stays valid
        {evento("110110", "135"), false},   // correction letter
        {QStringLiteral("<procEventoNFe>") + evento("110111", "136") + QStringLiteral("</procEventoNFe>"), true},
    };
    // Each case checks only the cancelled flag read from the built XML.
    for (const auto& c : casos)
        EXPECT_EQ(lerXmlDanfe(nota(c.depois)).cancelada, c.cancelada) << c.depois.toStdString();
    // A file that does not exist is reported as not cancelled.
    EXPECT_FALSE(cancelamentoRegistradoNoArquivo(QStringLiteral("/nao/existe.xml")));
}

TEST(XmlDanfe, ValoresDaLinhaDoPedidoVemDoProprioXml)
{
    QFile f(amostraNFe(QStringLiteral("nfe-41-itens.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const DadosPedidoDanfe p = lerXmlDanfe(f.readAll()).pedido;
    // The Id of infNFe wins over the protocol's key (they differ in this sample).
    EXPECT_EQ(p.chaveNFe, QStringLiteral("94567341576807000161550010000699161000436194"));
    EXPECT_EQ(p.numNota, QStringLiteral("69916"));
    EXPECT_EQ(p.serieNota, QStringLiteral("1"));
    EXPECT_EQ(p.numProtocolo, QStringLiteral("135259806782559"));
    EXPECT_EQ(p.dataRecibo, QDateTime(QDate(2025, 5, 12), QTime(13, 59, 47)));
    EXPECT_EQ(p.emissao, QDateTime(QDate(2025, 5, 12), QTime(12, 34, 49)));
    EXPECT_DOUBLE_EQ(p.valor, 238643.07);

    // Without an Id on infNFe the key falls back to the protocol's chNFe; with no protocol number
    // or receipt time, those stay empty and invalid.
    const DadosPedidoDanfe semId = lerXmlDanfe(
        "<nfeProc><NFe><infNFe><ide><nNF>7</nNF></ide></infNFe></NFe>"
        "<protNFe><infProt><chNFe>35220499999999000191550010000076381418267635</chNFe></infProt></protNFe></nfeProc>").pedido;
    EXPECT_EQ(semId.chaveNFe, QStringLiteral("35220499999999000191550010000076381418267635"));
    EXPECT_TRUE(semId.numProtocolo.isEmpty());
    EXPECT_FALSE(semId.dataRecibo.isValid());
}

TEST_F(DanfePdf, ProcessoDoProgramaGravaOPdf)
{
    // Runs the built executable from VARNEK_BUILD_DIR; if the variable is unset the path becomes
    // "/varnek".
    const QString varnek = qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek");
    const QString saida = pdf("processo");
    QProcess p;
    p.start(varnek, {"--danfe-pdf", amostraNFe("nfe-41-itens.xml"), saida});
    // Waits up to 30 seconds; a timeout or a failed start fails here with Qt's error text.
    ASSERT_TRUE(p.waitForFinished(30000)) << p.errorString().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(paginasDoPdf(saida), 2);

    // A fourth argument after the output path must be rejected with exit code 1 and the invalid
    // report code message.
    p.start(varnek, {"--danfe-pdf", amostraNFe("nfe-41-itens.xml"), saida, "abc"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Código de relatório inválido")));
}

} // namespace

// The e-mail export's HTML of a two-sheet DANFE, read back as XML: one box per sheet, each holding its own texts,
// the key values where the PDF has them and the barcode as an embedded picture.
TEST(DanfeHtml, DuasFolhasComOsValoresDoXmlEOCodigoDeBarrasEmbutido)
{
    // Drives the same chain the PDF path uses: build the DANFE rows into cdsDados, load the
    // template, deliver the document and prepare its pages, then export those pages to HTML.
    garantirAplicacaoGrafica();
    const QString arquivo = amostraNFe(QStringLiteral("nfe-41-itens.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "set VARNEK_SAMPLES_DIR to the NF-e samples folder";
    const QByteArray conteudo = f.readAll();
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);
    const XmlDanfe xmlDanfe = lerXmlDanfe(conteudo);
    // Fails at once unless the invoice content was assembled; the remaining steps need the filled
    // cdsDados.
    ASSERT_EQ(montador.montarDoConteudo(conteudo, xmlDanfe.pedido, {}, {}).situacao, SituacaoDanfe::Montado);
    TdmFastReport relatorio(nullptr, nullptr);
    relatorio.CarregarModelo(modeloDanfe());
    entregarDocumentoDanfe(relatorio, cdsDados, xmlDanfe.cancelada);

    // The HTML is read as XML, so it must be well formed for the checks below to see anything.
    QXmlStreamReader html(exportarHtml(relatorio.PrepararPaginas(), QStringLiteral("DANFE")));
    QStringList folhas;
    int imagens = 0;
    while (!html.atEnd()) {
        html.readNext();
        // Each element with class "pagina" starts a new sheet; every text node after it is added
        // to that sheet, followed by a newline.
        if (html.isStartElement() && html.attributes().value(QLatin1String("class")) == u"pagina")
            folhas << QString();
        else if (html.isStartElement() && html.name() == u"img"
                 && html.attributes().value(QLatin1String("src")).startsWith(QLatin1String("data:image/png;base64,")))
            ++imagens;
        else if (html.isCharacters() && !folhas.isEmpty())
            folhas.last() += html.text().toString() + u'\n';
    }
    // Any parse error means the export produced markup an XML reader rejects.
    ASSERT_FALSE(html.hasError()) << html.errorString().toStdString() << " at line " << html.lineNumber();
    ASSERT_EQ(folhas.size(), 2);
    const ValoresNFe v = valoresDoXml(arquivo);
    for (const QString& esperado : {v.emitente, v.destinatario, QStringLiteral("Nº ") + v.numero, v.totalNota,
                                    v.totalProdutos, v.cnpjEmitente, agrupada(v.chave)})
        EXPECT_TRUE(folhas[0].contains(esperado)) << esperado.toStdString();
    // Every item is on exactly one of the two sheets, the second one carrying the rest of the table.
    int naSegunda = 0;
    for (const QString& codigo : v.codigos) {
        // A cell matches only as a whole text node, between newlines added above, so one code
        // cannot match inside a longer one.
        const QRegularExpression celula(QStringLiteral("(^|\\n)%1\\n").arg(QRegularExpression::escape(codigo)));
        EXPECT_EQ(folhas[0].count(celula) + folhas[1].count(celula), 1) << "item " << codigo.toStdString();
        naSegunda += folhas[1].count(celula);
    }
    EXPECT_GT(naSegunda, 0);
    EXPECT_GE(imagens, 1);   // the access key's barcode
}
