/*
 * Writes a prepared report as a PDF file in memory, without a paint device. Pagina builds each
 * page's content stream in millimetres under a matrix that turns them into points with y running
 * down; the fonts and pictures it meets are given numbers in tables shared by every page. After
 * all pages, Documento lays out the objects, recording each byte offset for the cross-reference
 * table, and the font and image objects are written last. Text uses either embedded TrueType
 * subsets addressed by glyph id with a ToUnicode map, or the standard Type 1 fonts with widths
 * taken from the measured font.
 */
#include "reports/EscritaPdf.h"

#include "platform/text/Win1252.h"
#include "reports/CompressaoPdf.h"
#include "reports/FontePdf.h"
#include "reports/LinhasDoItem.h"
#include "reports/TracosPagina.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <map>
#include <vector>

namespace {

// 72 / 25.4, about 2.8346 points per millimetre.
constexpr double kPontosPorMm = 72 / 25.4;
// The thinnest line a device draws, as desenharPagina gives it: one pixel at 1200 dpi.
constexpr double kEspessuraMinima = 25.4 / 1200;

// Numbers in content streams: three decimals of a millimetre are far below a printer's dot.
void numero(QByteArray& s, double v)
{
    char texto[32];
    char* fim = texto;
    // Rounded to thousandths and written as integer and fraction digits without trailing zeros:
    // 12.3456 gives "12.346 ", -1.25 gives "-1.25 ", and -0.0004 rounds to 0 and gives "0 ". The
    // trailing space separates it from the next operand or operator.
    long long milesimos = std::llround(v * 1000);
    if (milesimos < 0) {
        *fim++ = '-';
        milesimos = -milesimos;
    }
    fim = std::to_chars(fim, texto + sizeof texto, milesimos / 1000).ptr;
    if (int fracao = int(milesimos % 1000)) {
        *fim++ = '.';
        // The loop stops once the remaining fraction is zero; 0.05 keeps its leading zero: 50
        // gives '0', then '5'.
        for (int divisor = 100; fracao; divisor /= 10) {
            *fim++ = char('0' + fracao / divisor);
            fracao %= divisor;
        }
    }
    *fim++ = ' ';
    s.append(texto, fim - texto);
}

void hex16(QByteArray& s, quint16 v)
{
    // Four upper-case hex digits, most significant first: 0x00E9 gives "00E9".
    static const char digitos[] = "0123456789ABCDEF";
    const char d[4] = {digitos[v >> 12], digitos[(v >> 8) & 15], digitos[(v >> 4) & 15], digitos[v & 15]};
    s.append(d, 4);
}

void cor(QByteArray& s, const QColor& c, const char* operador)
{
    numero(s, c.redF());
    numero(s, c.greenF());
    numero(s, c.blueF());
    s.append(operador).append('\n');
}

void retangulo(QByteArray& s, const QRectF& r)
{
    numero(s, r.x());
    numero(s, r.y());
    numero(s, r.width());
    numero(s, r.height());
    s.append("re\n");
}

void retanguloArredondado(QByteArray& s, const QRectF& r, double raio)
{
    // Radii are capped at half of each side so the corners never overlap: radius 5 on a 6 mm tall
    // box gives ry 3.
    const double rx = std::min(raio, r.width() / 2), ry = std::min(raio, r.height() / 2);
    constexpr double k = 0.5523;   // control points of a quarter circle
    const auto ponto = [&s](double x, double y, const char* op) {
        numero(s, x);
        numero(s, y);
        s.append(op);
    };
    const auto curva = [&s](double x1, double y1, double x2, double y2, double x3, double y3) {
        for (double v : {x1, y1, x2, y2, x3, y3})
            numero(s, v);
        s.append("c\n");
    };
    const double l = r.left(), t = r.top(), d = r.right(), b = r.bottom();
    // The path goes clockwise as the page is seen: top edge, top right corner, right edge, bottom
    // right, bottom edge, bottom left, left edge, top left; h closes it.
    ponto(l + rx, t, "m\n");
    ponto(d - rx, t, "l\n");
    curva(d - rx + k * rx, t, d, t + ry - k * ry, d, t + ry);
    ponto(d, b - ry, "l\n");
    curva(d, b - ry + k * ry, d - rx + k * rx, b, d - rx, b);
    ponto(l + rx, b, "l\n");
    curva(l + rx - k * rx, b, l, b - ry + k * ry, l, b - ry);
    ponto(l, t + ry, "l\n");
    curva(l, t + ry - k * ry, l + rx - k * rx, t, l + rx, t);
    s.append("h\n");
}

// The fonts of one document: each with the glyphs its pages use and the character each glyph stands for, or the
// standard font that stands for it when fonts are not embedded.
struct FonteDocumento {
    // Glyphs used on any page, indexed by glyph id; this set both selects the subset and lists the
    // widths.
    FontePdf* fonte = nullptr;
    std::vector<bool> usados;
    // Ordered by glyph id for the ToUnicode map; emplace keeps the first character seen for a
    // glyph.
    std::map<quint16, char32_t> caracteres;
    // Empty when fonts are embedded.
    QByteArray padrao;
};

// The standard font (one every PDF reader has) closest to a template's font.
QByteArray fontePadrao(const FonteModelo& modelo)
{
    // Substring tests on the lower-cased family: mono or courier wins first, and sans rules out
    // Times, so "Sans Serif" gives Helvetica and "Serif" gives Times; anything else falls back to
    // Helvetica.
    const QString familia = modelo.familia.toLower();
    const bool mono = familia.contains(QLatin1String("mono")) || familia.contains(QLatin1String("courier"));
    const bool serifada = !familia.contains(QLatin1String("sans"))
        && (familia.contains(QLatin1String("serif")) || familia.contains(QLatin1String("times")));
    if (mono)
        return modelo.negrito ? (modelo.italico ? "Courier-BoldOblique" : "Courier-Bold")
                              : (modelo.italico ? "Courier-Oblique" : "Courier");
    if (serifada)
        return modelo.negrito ? (modelo.italico ? "Times-BoldItalic" : "Times-Bold")
                              : (modelo.italico ? "Times-Italic" : "Times-Roman");
    return modelo.negrito ? (modelo.italico ? "Helvetica-BoldOblique" : "Helvetica-Bold")
                          : (modelo.italico ? "Helvetica-Oblique" : "Helvetica");
}

// Whether every text of the report is written in Windows-1252, the encoding of the standard fonts (WinAnsiEncoding).
bool soWinAnsi(const RelatorioPreparado& relatorio)
{
    for (const PaginaPreparada& p : relatorio.paginas)
        for (const ItemPreparado& item : p.itens)
            for (const QString& linha : item.linhas)
                for (QChar c : linha)
                    if (c != u'?' && win1252Code(c) == '?')
                        return false;
    return true;
}

// The pictures of one document, each once however many times it is drawn.
struct ImagensDocumento {
    // Keyed by cacheKey, so copies of the same QImage share one XObject; the index is the number
    // after /Im in the content streams.
    QHash<qint64, int> indices;   // by QImage::cacheKey
    std::vector<QImage> imagens;

    int indice(const QImage& imagem)
    {
        auto it = indices.constFind(imagem.cacheKey());
        if (it == indices.constEnd()) {
            it = indices.insert(imagem.cacheKey(), int(imagens.size()));
            imagens.push_back(imagem);
        }
        return *it;
    }
};

class Pagina {
public:
    // Holds references to the document-wide tables, so fonts and images from every page end up in
    // one resource dictionary; m_s receives this page's operators.
    Pagina(QHash<FontePdf*, int>& indices, std::vector<FonteDocumento>& fontes, ImagensDocumento& imagens, bool padrao)
        : m_indices(indices), m_fontes(fontes), m_imagens(imagens), m_padrao(padrao)
    {
    }

    bool item(const ItemPreparado& item);
    QByteArray terminar();

private:
    bool texto(const ItemPreparado& item);
    bool linha(FonteDocumento& fonte, int indice, double tamanhoMm, double x, double y, const QString& texto);
    void corPreenchimento(const QColor& c);

    QHash<FontePdf*, int>& m_indices;
    std::vector<FonteDocumento>& m_fontes;
    ImagensDocumento& m_imagens;
    const bool m_padrao;   // texts in the standard fonts, one byte of Windows-1252 per character
    QByteArray m_s;
    TracosPagina m_tracos;
    // Starts black to match the "0 0 0 rg" that escreverPdf writes before the items, so an rg is
    // written only when the colour changes.
    QRgb m_corAtual = qRgb(0, 0, 0);
};

void Pagina::corPreenchimento(const QColor& c)
{
    if (c.rgb() != m_corAtual) {
        m_corAtual = c.rgb();
        cor(m_s, c, "rg");
    }
}

bool Pagina::item(const ItemPreparado& item)
{
    switch (item.tipo) {
    case ItemPreparado::Tipo::Texto:
        return texto(item);
    case ItemPreparado::Tipo::Linha:
        m_tracos.adicionar(item.espessura, item.area.topLeft(), item.area.bottomRight());
        return true;
    case ItemPreparado::Tipo::Caixa: {
        // Nothing is written without outline and fill; otherwise B fills and strokes, S only
        // strokes and f only fills, with the line width raised to at least kEspessuraMinima.
        const bool contorno = item.espessura > 0, fundo = item.corFundo.isValid();
        if (!contorno && !fundo)
            return true;
        if (fundo)
            corPreenchimento(item.corFundo);
        if (contorno) {
            numero(m_s, std::max(item.espessura, kEspessuraMinima));
            m_s.append("w\n");
        }
        if (item.raio > 0)
            retanguloArredondado(m_s, item.area, item.raio);
        else
            retangulo(m_s, item.area);
        m_s.append(contorno && fundo ? "B\n" : contorno ? "S\n" : "f\n");
        return true;
    }
    case ItemPreparado::Tipo::Imagem: {
        if (item.imagem.isNull())
            return true;
        // Kept in proportion and centred in its box; the picture's first row at its top.
        QSizeF tamanho = item.imagem.size();
        tamanho.scale(item.area.size(), Qt::KeepAspectRatio);
        const QPointF canto = item.area.center() - QPointF(tamanho.width() / 2, tamanho.height() / 2);
        // The image is drawn in the unit square under this cm: the width, a negative height and an
        // origin at the box's lower edge. A 30 x 15 mm picture at corner (10, 20) writes "30 0 0
        // -15 10 35 cm". q and Q keep the matrix from later items.
        m_s.append("q ");
        numero(m_s, tamanho.width());
        m_s.append("0 0 ");
        numero(m_s, -tamanho.height());
        numero(m_s, canto.x());
        numero(m_s, canto.y() + tamanho.height());
        m_s.append("cm /Im").append(QByteArray::number(m_imagens.indice(item.imagem))).append(" Do Q\n");
        return true;
    }
    case ItemPreparado::Tipo::CodigoBarras:
        corPreenchimento(Qt::black);
        // One fill per bar: readers snap a lone rectangle to whole pixels, which keeps narrow bars apart on screen.
        for (const Barra& b : item.barras) {
            retangulo(m_s, QRectF(item.area.left() + b.inicio * item.area.width(), item.area.top(),
                                  b.largura * item.area.width(), item.area.height()));
            m_s.append("f\n");
        }
        return true;
    }
    // A type not handled above makes the whole PDF fail.
    return false;
}

bool Pagina::texto(const ItemPreparado& item)
{
    const QRectF area = item.area;
    if (item.corFundo.isValid()) {
        corPreenchimento(item.corFundo);
        retangulo(m_s, area);
        m_s.append("f\n");
    }
    // Borders go to m_tracos and are stroked in terminar.
    bordasDoItem(m_tracos, item);
    if (item.linhas.isEmpty())
        return true;
    // A template font without a FontePdf makes the whole PDF fail.
    FontePdf* fonte = FontePdf::doPrograma(item.fonte);
    if (!fonte)
        return false;
    // The first use of a font on any page gives it the next index, written as /F<n>; in
    // standard-font mode the standard font is chosen here.
    auto indice = m_indices.find(fonte);
    if (indice == m_indices.end()) {
        indice = m_indices.insert(fonte, int(m_fontes.size()));
        m_fontes.push_back({fonte, {}, {}, m_padrao ? fontePadrao(item.fonte) : QByteArray()});
    }
    corPreenchimento(item.cor);
    bool recortado = false;
    for (const LinhaPosta& posta : linhasPostas(item)) {
        // "W n" sets the area as the clip without painting it; q here and Q after the loop bound
        // it.
        if (posta.larga && !recortado) {
            m_s.append("q\n");
            retangulo(m_s, area);
            m_s.append("W n\n");
            recortado = true;
        }
        // Points divided by points per millimetre: a 9 pt font is about 3.175 mm.
        if (!linha(m_fontes[*indice], *indice, item.fonte.tamanho / kPontosPorMm, posta.origem.x(), posta.origem.y(),
                   item.linhas[posta.indice]))
            return false;
    }
    if (recortado)
        m_s.append("Q\n");   // the colour saved with the state is the text's, set before the clip
    return true;
}

bool Pagina::linha(FonteDocumento& fonte, int indice, double tamanhoMm, double x, double y, const QString& texto)
{
    // The page runs downwards in millimetres: the text matrix turns the glyphs upright again.
    m_s.append("BT /F").append(QByteArray::number(indice)).append(" 1 Tf ");
    numero(m_s, tamanhoMm);
    m_s.append("0 0 ");
    numero(m_s, -tamanhoMm);
    numero(m_s, x);
    numero(m_s, y);
    m_s.append("Tm <");
    // Standard fonts take one Windows-1252 byte per character as two hex digits: 'A' gives 41.
    if (m_padrao) {
        for (QChar c : texto)
            m_s.append(QByteArray::number(win1252Code(c), 16).rightJustified(2, '0'));
        m_s.append("> Tj ET\n");
        return true;
    }
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char32_t c = texto[i].unicode();
        // A surrogate pair is combined into one code point, so the glyph lookup sees the whole
        // character.
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(texto[i], texto[++i]);
        const quint16 g = fonte.fonte->glifo(c);
        // Glyph 0 means the font lacks the character: the line fails, and escreverPdf then gives
        // no PDF.
        if (g == 0)
            return false;
        if (fonte.usados.size() <= g)
            fonte.usados.resize(g + 1);
        fonte.usados[g] = true;
        fonte.caracteres.emplace(g, c);
        hex16(m_s, g);
    }
    m_s.append("> Tj ET\n");
    return true;
}

QByteArray Pagina::terminar()
{
    // The stroke colour is set once; each thickness then gets its width, all of its segments and a
    // single S.
    if (!m_tracos.porEspessura().empty())
        m_s.append("0 0 0 RG\n");
    for (const auto& [espessura, linhas] : m_tracos.porEspessura()) {
        // Keys are hundredths of a millimetre, raised to at least one 1200 dpi pixel.
        numero(m_s, std::max(espessura / 100.0, kEspessuraMinima));
        m_s.append("w\n");
        for (const QLineF& l : linhas) {
            numero(m_s, l.x1());
            numero(m_s, l.y1());
            m_s.append("m ");
            numero(m_s, l.x2());
            numero(m_s, l.y2());
            m_s.append("l\n");
        }
        m_s.append("S\n");
    }
    // The buffer is moved out; the Pagina is not used after this.
    return std::move(m_s);
}

class Documento {
public:
    // Object numbers start at 1; each position stays -1 until its object is written.
    int novoObjeto()
    {
        m_posicoes.push_back(-1);
        return int(m_posicoes.size());
    }
    void objeto(int numero, const QByteArray& corpo)
    {
        // The byte offset of "n 0 obj" is kept for the cross-reference table.
        m_posicoes[numero - 1] = m_s.size();
        m_s.append(QByteArray::number(numero)).append(" 0 obj\n").append(corpo).append("\nendobj\n");
    }
    void fluxo(int numero, const QByteArray& dicionario, const QByteArray& dados)
    {
        m_posicoes[numero - 1] = m_s.size();
        m_s.append(QByteArray::number(numero)).append(" 0 obj\n<< ").append(dicionario);
        m_s.append(" /Length ").append(QByteArray::number(dados.size())).append(" >>\nstream\n");
        m_s.append(dados).append("\nendstream\nendobj\n");
    }
    QByteArray terminar(int catalogo, int informacoes)
    {
        const qsizetype xref = m_s.size();
        // Entry 0 is the head of the free list; then one 20-byte line per object in number order:
        // offset 15 gives "0000000015 00000 n ".
        m_s.append("xref\n0 ").append(QByteArray::number(m_posicoes.size() + 1)).append("\n0000000000 65535 f \n");
        for (qsizetype p : m_posicoes)
            m_s.append(QByteArray::number(p).rightJustified(10, '0')).append(" 00000 n \n");
        m_s.append("trailer\n<< /Size ").append(QByteArray::number(m_posicoes.size() + 1));
        m_s.append(" /Root ").append(ref(catalogo)).append(" /Info ").append(ref(informacoes));
        m_s.append(" >>\nstartxref\n").append(QByteArray::number(xref)).append("\n%%EOF\n");
        return std::move(m_s);
    }
    static QByteArray ref(int numero) { return QByteArray::number(numero) + " 0 R"; }

private:
    // The second line's high bytes mark the file as binary.
    QByteArray m_s = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> m_posicoes;
};

QByteArray textoPdf(const QString& texto)
{
    // UTF-16BE with a byte order mark, in hex: "AB" gives <FEFF00410042>.
    QByteArray s = "<FEFF";
    for (QChar c : texto)
        hex16(s, c.unicode());
    return s + '>';
}

QByteArray mapaUnicode(const FonteDocumento& fonte)
{
    QByteArray s = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // At most 100 entries per bfchar block: 250 glyphs give blocks of 100, 100 and 50.
    auto it = fonte.caracteres.begin();
    while (it != fonte.caracteres.end()) {
        const qsizetype bloco = std::min<qsizetype>(100, std::distance(it, fonte.caracteres.end()));
        s.append(QByteArray::number(bloco)).append(" beginbfchar\n");
        for (qsizetype i = 0; i < bloco; ++i, ++it) {
            s.append('<');
            hex16(s, it->first);
            s.append("> <");
            // A character above U+FFFF is written as its two UTF-16 units.
            for (QChar u : QString::fromUcs4(&it->second, 1))
                hex16(s, u.unicode());
            s.append(">\n");
        }
        s.append("endbfchar\n");
    }
    return s + "endcmap\nCMapName currentdict /CIDResource defineresource pop\nend\nend\n";
}

// Six capital letters that name the subset, as PDF asks of an embedded subset font.
QByteArray etiquetaSubconjunto(const std::vector<bool>& usados)
{
    // Folds the used glyph ids into base-26 letters, so the same subset always gets the same tag:
    // only glyph 3 gives h = 4 and "EAAAAA".
    size_t h = 0;
    for (size_t g = 0; g < usados.size(); ++g)
        if (usados[g])
            h = h * 31 + g + 1;
    QByteArray etiqueta(6, 'A');
    for (char& c : etiqueta) {
        c = char('A' + h % 26);
        h /= 26;
    }
    return etiqueta;
}

void escreverFonte(Documento& doc, int tipo0, const FonteDocumento& f)
{
    // The Type0 number comes from escreverPdf; the CID font, descriptor, font file and ToUnicode
    // map each take a new object here.
    const int cid = doc.novoObjeto(), descritor = doc.novoObjeto(), arquivo = doc.novoObjeto(), mapa = doc.novoObjeto();
    const QByteArray nome = etiquetaSubconjunto(f.usados) + '+' + f.fonte->nomePostScript().toLatin1();
    doc.objeto(tipo0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + nome + " /Encoding /Identity-H /DescendantFonts ["
                          + Documento::ref(cid) + "] /ToUnicode " + Documento::ref(mapa) + " >>");
    QByteArray larguras;
    // /W lists the advance of each used glyph as "g [w]"; glyphs not listed take DW 0.
    for (size_t g = 0; g < f.usados.size(); ++g)
        if (f.usados[g]) {
            larguras.append(QByteArray::number(g)).append(" [");
            numero(larguras, f.fonte->avanco(quint16(g)));
            larguras.append("] ");
        }
    doc.objeto(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + nome
                        + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
                        + Documento::ref(descritor) + " /CIDToGIDMap /Identity /DW 0 /W [" + larguras + "] >>");
    const auto caixa = f.fonte->caixa();
    QByteArray d = "<< /Type /FontDescriptor /FontName /" + nome + " /Flags 4 /FontBBox [";
    for (int v : caixa)
        d.append(QByteArray::number(v)).append(' ');
    d.append("] /ItalicAngle 0 /Ascent ").append(QByteArray::number(f.fonte->ascendente()));
    d.append(" /Descent ").append(QByteArray::number(f.fonte->descendente()));
    d.append(" /CapHeight ").append(QByteArray::number(f.fonte->ascendente()));
    d.append(" /StemV 80 /FontFile2 ").append(Documento::ref(arquivo)).append(" >>");
    doc.objeto(descritor, d);
    // The subset holds only the glyphs in usados and arrives already compressed; Length1 gives its
    // uncompressed size.
    const FontePdf::Arquivo& ttf = f.fonte->arquivo(f.usados);
    doc.fluxo(arquivo, "/Filter /FlateDecode /Length1 " + QByteArray::number(ttf.tamanho), ttf.comprimido);
    doc.fluxo(mapa, "/Filter /FlateDecode", comprimirFluxoPdf(mapaUnicode(f)));
}

// A standard font, not embedded: the reader draws its own Helvetica, Times or Courier at the advances the layout
// measured, so the lines keep their places.
void escreverFontePadrao(Documento& doc, int objeto, const FonteDocumento& f)
{
    QByteArray larguras;
    // One width per code 32 to 255 (224 entries): each code is decoded from Windows-1252 to find
    // its glyph in the measured font, and a code without a glyph gets width 0.
    for (int codigo = 32; codigo <= 255; ++codigo) {
        const quint16 g = f.fonte->glifo(fromWin1252(QByteArray(1, char(codigo))).at(0).unicode());
        numero(larguras, g ? f.fonte->avanco(g) : 0);
    }
    doc.objeto(objeto, "<< /Type /Font /Subtype /Type1 /BaseFont /" + f.padrao
                           + " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 /Widths [" + larguras + "] >>");
}

// A picture as an image XObject: its colours, and its transparency as a soft mask when it has any.
void escreverImagem(Documento& doc, int numero, const QImage& imagem)
{
    const int largura = imagem.width(), altura = imagem.height();
    const QByteArray dimensoes = " /Width " + QByteArray::number(largura) + " /Height " + QByteArray::number(altura)
                                 + " /BitsPerComponent 8 /Filter /FlateDecode";
    const QImage cores = imagem.convertToFormat(QImage::Format_RGB888);
    QByteArray rgb;
    rgb.reserve(qsizetype(largura) * altura * 3);
    // Rows are copied one at a time because a QImage scanline can be padded beyond width × 3
    // bytes.
    for (int y = 0; y < altura; ++y)
        rgb.append(reinterpret_cast<const char*>(cores.constScanLine(y)), qsizetype(largura) * 3);
    QByteArray mascara;
    // The alpha channel becomes a separate grey image, numbered now and named by /SMask in the
    // picture's dictionary.
    if (imagem.hasAlphaChannel()) {
        const QImage alfa = imagem.convertToFormat(QImage::Format_Alpha8);
        QByteArray a;
        a.reserve(qsizetype(largura) * altura);
        for (int y = 0; y < altura; ++y)
            a.append(reinterpret_cast<const char*>(alfa.constScanLine(y)), largura);
        const int numeroMascara = doc.novoObjeto();
        doc.fluxo(numeroMascara, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + dimensoes,
                  comprimirFluxoPdf(a));
        mascara = " /SMask " + Documento::ref(numeroMascara);
    }
    doc.fluxo(numero, "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + dimensoes + mascara, comprimirFluxoPdf(rgb));
}

} // namespace

std::optional<QByteArray> escreverPdf(const RelatorioPreparado& relatorio, const QString& titulo, bool embutirFontes)
{
    // Standard fonts are used only when embedding is off and every text fits Windows-1252;
    // otherwise fonts are embedded even when not asked.
    const bool padrao = !embutirFontes && soWinAnsi(relatorio);
    QHash<FontePdf*, int> indices;
    std::vector<FonteDocumento> fontes;
    ImagensDocumento imagens;
    std::vector<QByteArray> conteudos;
    // Pages come first, so every font, glyph and picture is known before resources and font
    // objects are written.
    for (const PaginaPreparada& p : relatorio.paginas) {
        Pagina pagina(indices, fontes, imagens, padrao);
        // Millimetres from the sheet's top left corner.
        QByteArray s = "q ";
        // x is scaled to points and y is negated and moved down by the sheet's height, so (0, 0)
        // is the top left corner in millimetres; 297 mm gives 841.89 pt. 2 J and 0 j give square
        // caps and mitre joins, with black fill.
        numero(s, kPontosPorMm);
        s.append("0 0 ");
        numero(s, -kPontosPorMm);
        s.append("0 ");
        numero(s, p.tamanho.height() * kPontosPorMm);
        s.append("cm 2 J 0 j 0 0 0 rg\n");
        for (const ItemPreparado& item : p.itens)
            if (!pagina.item(item))
                return std::nullopt;
        conteudos.push_back(comprimirFluxoPdf(s + pagina.terminar() + "Q\n"));
    }

    Documento doc;
    // Catalogue, page tree and info take numbers 1 to 3; fonts and pictures are numbered next, so
    // the shared resource dictionary can refer to them before they are written.
    const int catalogo = doc.novoObjeto(), paginas = doc.novoObjeto(), informacoes = doc.novoObjeto();
    std::vector<int> numerosFontes;
    QByteArray recursos = "<< /Font << ";
    for (size_t f = 0; f < fontes.size(); ++f) {
        numerosFontes.push_back(doc.novoObjeto());
        recursos.append("/F").append(QByteArray::number(f)).append(' ').append(Documento::ref(numerosFontes.back())).append(' ');
    }
    recursos.append(">> /XObject << ");
    std::vector<int> numerosImagens;
    for (size_t i = 0; i < imagens.imagens.size(); ++i) {
        numerosImagens.push_back(doc.novoObjeto());
        recursos.append("/Im").append(QByteArray::number(i)).append(' ').append(Documento::ref(numerosImagens.back())).append(' ');
    }
    recursos.append(">> >>");
    QByteArray filhas;
    // Each page gets a page object and its content stream; every page shares recursos, and
    // MediaBox is in points.
    for (size_t i = 0; i < conteudos.size(); ++i) {
        const int pagina = doc.novoObjeto(), conteudo = doc.novoObjeto();
        const QSizeF tamanho = relatorio.paginas[qsizetype(i)].tamanho * kPontosPorMm;
        QByteArray d = "<< /Type /Page /Parent " + Documento::ref(paginas) + " /MediaBox [0 0 ";
        numero(d, tamanho.width());
        numero(d, tamanho.height());
        d.append("] /Resources ").append(recursos).append(" /Contents ").append(Documento::ref(conteudo)).append(" >>");
        doc.objeto(pagina, d);
        doc.fluxo(conteudo, "/Filter /FlateDecode", conteudos[i]);
        filhas.append(Documento::ref(pagina)).append(' ');
    }
    doc.objeto(paginas, "<< /Type /Pages /Kids [" + filhas + "] /Count " + QByteArray::number(conteudos.size()) + " >>");
    doc.objeto(catalogo, "<< /Type /Catalog /Pages " + Documento::ref(paginas) + " >>");
    doc.objeto(informacoes, "<< /Title " + textoPdf(titulo) + " /Creator " + textoPdf(QStringLiteral("Varnek")) + " >>");
    for (size_t f = 0; f < fontes.size(); ++f)
        padrao ? escreverFontePadrao(doc, numerosFontes[f], fontes[f]) : escreverFonte(doc, numerosFontes[f], fontes[f]);
    for (size_t i = 0; i < imagens.imagens.size(); ++i)
        escreverImagem(doc, numerosImagens[i], imagens.imagens[i]);
    // Appends the cross-reference table and the trailer and returns the whole file.
    return doc.terminar(catalogo, informacoes);
}
