// The program's own PDF writer against the system's PDF engine drawing the same laid-out page: the same pixels, the
// same words, fonts embedded; and a character its fonts lack left to the system's engine.
#include "reports/AplicacaoGrafica.h"
#include "reports/FerramentasPdf.h"

#include "reports/CodigoBarras.h"
#include "reports/DesenhoRelatorio.h"
#include "reports/EscritaPdf.h"
#include "reports/MedidaTexto.h"
#include "reports/SaidaRelatorio.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

ItemPreparado texto(const QStringList& linhas, QRectF area, bool negrito = false)
{
    ItemPreparado i;
    i.area = area;
    i.linhas = linhas;
    i.fonte.tamanho = 9;
    i.fonte.negrito = negrito;
    i.recuo = 0.5;
    // Lines and widths as the layout measures them.
    MedidaTexto medida;
    const MedidaTexto::Layout layout = medida.dispor(linhas.join(u'\n'), i.fonte, 1000, false);
    i.larguras = layout.larguras;
    i.alturaLinha = layout.alturaLinha;
    i.ascendente = layout.ascendente;
    return i;
}

// A page with every kind of item the writer draws itself.
PaginaPreparada pagina()
{
    PaginaPreparada p;
    ItemPreparado t = texto({QStringLiteral("NATUREZA DA OPERAÇÃO"), QStringLiteral("Venda à vista ção ÿ")}, {10, 10, 90, 10});
    t.bordas = BordaEsquerda | BordaTopo | BordaDireita | BordaBase;
    p.itens << t;
    ItemPreparado negrito = texto({QStringLiteral("VALOR TOTAL: R$ 1.234,56")}, {100, 10, 90, 10}, true);
    negrito.alinhamentoH = AlinhamentoH::Direita;
    negrito.bordas = BordaEsquerda | BordaTopo | BordaDireita | BordaBase;   // the shared border drawn once
    negrito.corFundo = QColor(220, 220, 220);
    p.itens << negrito;
    ItemPreparado largo = texto({QStringLiteral("UMA LINHA MUITO MAIS LARGA QUE A SUA CAIXA ESTREITA")}, {10, 30, 40, 6});
    largo.cor = QColor(200, 0, 0);
    p.itens << largo;
    ItemPreparado centro = texto({QStringLiteral("Centro"), QString(), QStringLiteral("três")}, {60, 30, 60, 14});
    centro.alinhamentoH = AlinhamentoH::Centro;
    p.itens << centro;
    ItemPreparado caixa;
    caixa.tipo = ItemPreparado::Tipo::Caixa;
    caixa.area = {130, 30, 60, 20};
    caixa.raio = 3;
    caixa.espessura = 0.5;
    caixa.corFundo = QColor(0, 0, 180);
    p.itens << caixa;
    ItemPreparado linha;
    linha.tipo = ItemPreparado::Tipo::Linha;
    linha.area = {10, 60, 180, 0};
    linha.espessura = 1;
    p.itens << linha;
    ItemPreparado barras;
    barras.tipo = ItemPreparado::Tipo::CodigoBarras;
    barras.area = {10, 70, 120, 15};
    barras.barras = barrasCode128(QStringLiteral("35250512345678000190550010000699161000436194"));
    p.itens << barras;
    // Pictures kept in proportion in their boxes, one with a transparent half over a black box.
    ItemPreparado figura;
    figura.tipo = ItemPreparado::Tipo::Imagem;
    figura.area = {140, 70, 50, 15};
    figura.imagem = QImage(40, 20, QImage::Format_RGB32);
    figura.imagem.fill(Qt::darkGreen);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            figura.imagem.setPixel(x, y, qRgb(30, 30, 30));
    p.itens << figura;
    ItemPreparado fundo = caixa;
    fundo.area = {10, 90, 20, 20};
    fundo.raio = 0;
    fundo.corFundo = Qt::black;
    p.itens << fundo;
    ItemPreparado transparente = figura;
    transparente.area = {10, 90, 40, 20};
    transparente.imagem = QImage(20, 10, QImage::Format_ARGB32);
    transparente.imagem.fill(QColor(255, 255, 255, 0));   // white where the mask is lost
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            transparente.imagem.setPixel(x, y, qRgba(200, 0, 0, 255));
    p.itens << transparente;
    return p;
}

QImage desenhada(const QString& pdf)
{
    QTemporaryDir pasta;
    const QString prefixo = pasta.filePath(QStringLiteral("p"));
    executarFerramenta(QStringLiteral("pdftoppm"), {"-r", "100", "-gray", "-png", "-singlefile", pdf, prefixo});
    return QImage(prefixo + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Two PDFs drawn: the pixels that differ clearly, and the dark pixels of the second (-1, -1 when the sizes differ).
std::pair<qint64, qint64> comparar(const QString& pdf, const QString& referencia)
{
    const QImage a = desenhada(pdf), b = desenhada(referencia);
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size())
        return {-1, -1};
    qint64 diferentes = 0, escuros = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int pa = a.constScanLine(y)[x], pb = b.constScanLine(y)[x];
            diferentes += std::abs(pa - pb) > 64;
            escuros += pb < 128;
        }
    return {diferentes, escuros};
}

// The PDF has the page's two fonts (regular and bold), each line of pdffonts matching `forma`.
void duasFontes(const QString& pdf, const QString& forma)
{
    const QStringList fontes = QString::fromUtf8(executarFerramenta(QStringLiteral("pdffonts"), {pdf}))
                                   .split(u'\n', Qt::SkipEmptyParts)
                                   .mid(2);
    EXPECT_EQ(fontes.size(), 2) << fontes.join(u'\n').toStdString();
    for (const QString& f : fontes)
        EXPECT_TRUE(f.contains(QRegularExpression(forma))) << f.toStdString();
}

QStringList palavras(const QString& pdf)
{
    return textoDoPdf(pdf).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

class EscritaPdf : public ComAplicacaoGrafica, public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString arquivo(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
};

TEST_F(EscritaPdf, DesenhaComoOMotorDoSistemaComAsFontesEmbutidas)
{
    RelatorioPreparado relatorio;
    relatorio.paginas << pagina() << pagina();
    exportarPdf(relatorio, arquivo("proprio.pdf"), QStringLiteral("Título ç"));
    {
        QPdfWriter sistema(arquivo("sistema.pdf"));
        sistema.setResolution(1200);
        ASSERT_TRUE(desenharRelatorio(sistema, relatorio));
    }
    EXPECT_EQ(paginasDoPdf(arquivo("proprio.pdf")), 2);
    EXPECT_EQ(palavras(arquivo("proprio.pdf")), palavras(arquivo("sistema.pdf")));
    EXPECT_TRUE(textoDoPdf(arquivo("proprio.pdf")).contains(QStringLiteral("Venda à vista ção ÿ")));
    const QString info = QString::fromUtf8(executarFerramenta(QStringLiteral("pdfinfo"), {arquivo("proprio.pdf")}));
    EXPECT_TRUE(info.contains(QStringLiteral("Título ç"))) << info.toStdString();

    // Both faces embedded as subsets, with the characters of their glyphs.
    duasFontes(arquivo("proprio.pdf"), QStringLiteral("CID TrueType +Identity-H +yes yes yes"));

    // The same pixels, but for the edges of glyphs (the system's engine re-encodes their outlines) and of pictures.
    const auto [diferentes, escuros] = comparar(arquivo("proprio.pdf"), arquivo("sistema.pdf"));
    EXPECT_GT(escuros, 5000);
    EXPECT_LT(diferentes, escuros / 50) << diferentes << " de " << escuros;
    EXPECT_EQ(codigosDeBarras(arquivo("proprio.pdf"), 1),
              QStringList{QStringLiteral("35250512345678000190550010000699161000436194")});
}

// Without embedding, the texts are written in the standard fonts every reader has, referenced by name: a far smaller
// file whose words read back the same and whose page draws like the embedded one. A text outside their encoding
// keeps the embedded fonts.
TEST_F(EscritaPdf, SemEmbutirUsaAsFontesPadraoDoLeitor)
{
    RelatorioPreparado relatorio;
    relatorio.paginas << pagina();
    exportarPdf(relatorio, arquivo("embutidas.pdf"), QStringLiteral("x"), true);
    exportarPdf(relatorio, arquivo("padrao.pdf"), QStringLiteral("x"), false);
    EXPECT_EQ(palavras(arquivo("padrao.pdf")), palavras(arquivo("embutidas.pdf")));
    EXPECT_TRUE(textoDoPdf(arquivo("padrao.pdf")).contains(QStringLiteral("Venda à vista ção ÿ")));
    duasFontes(arquivo("padrao.pdf"), QStringLiteral("^Helvetica(-Bold)? +Type 1 +WinAnsi +no +no +no"));
    const qint64 padrao = QFileInfo(arquivo("padrao.pdf")).size(), embutidas = QFileInfo(arquivo("embutidas.pdf")).size();
    EXPECT_LT(padrao * 2, embutidas) << padrao << " / " << embutidas;

    const auto [diferentes, escuros] = comparar(arquivo("padrao.pdf"), arquivo("embutidas.pdf"));
    EXPECT_LT(diferentes, escuros / 20) << diferentes << " de " << escuros;
    EXPECT_EQ(codigosDeBarras(arquivo("padrao.pdf"), 1),
              QStringList{QStringLiteral("35250512345678000190550010000699161000436194")});

    relatorio.paginas.first().itens << texto({QStringLiteral("Peso ≈ 3 kg")}, {10, 120, 90, 10});
    exportarPdf(relatorio, arquivo("fora.pdf"), QStringLiteral("x"), false);
    EXPECT_TRUE(textoDoPdf(arquivo("fora.pdf")).contains(QStringLiteral("Peso ≈ 3 kg")));
    EXPECT_TRUE(QString::fromUtf8(executarFerramenta(QStringLiteral("pdffonts"), {arquivo("fora.pdf")}))
                    .contains(QStringLiteral("CID TrueType")));
}

TEST_F(EscritaPdf, CaractereSemGlifoFicaParaOMotorDoSistema)
{
    RelatorioPreparado relatorio;
    relatorio.paginas << pagina();
    relatorio.paginas.first().itens << texto({QStringLiteral("NF-e 漢字")}, {10, 120, 90, 10});
    EXPECT_FALSE(escreverPdf(relatorio, QStringLiteral("x")).has_value());
    exportarPdf(relatorio, arquivo("sistema.pdf"), QStringLiteral("x"));
    EXPECT_EQ(paginasDoPdf(arquivo("sistema.pdf")), 1);
    EXPECT_TRUE(textoDoPdf(arquivo("sistema.pdf")).contains(QStringLiteral("NATUREZA DA OPERAÇÃO")));
}

} // namespace
