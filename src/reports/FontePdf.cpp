/*
 * Reads a TrueType face's tables through QRawFont and builds from them the data a PDF writer
 * needs: the glyph for each character, advances and ascent, descent and box in thousandths of an
 * em, and a subset font file holding only the glyphs used. doPrograma shares one instance per
 * family and style for the whole program, so the glyph lookups cached in glifo carry over between
 * documents. arquivo rebuilds and compresses the subset only when the set of used glyphs changes.
 * Any table read beyond its end gives 0 instead of failing.
 */
#include "reports/FontePdf.h"

#include "reports/CompressaoPdf.h"
#include "reports/MedidaTexto.h"

#include <QRegularExpression>

#include <QtEndian>

#include <algorithm>
#include <map>
#include <memory>

namespace {

quint16 u16(const QByteArray& t, qsizetype i)
{
    return i + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + i) : 0;
}

qint16 s16(const QByteArray& t, qsizetype i)
{
    return qint16(u16(t, i));
}

quint32 u32(const QByteArray& t, qsizetype i)
{
    return i + 4 <= t.size() ? qFromBigEndian<quint32>(t.constData() + i) : 0;
}

void poe16(QByteArray& t, qsizetype i, quint16 v)
{
    qToBigEndian(v, t.data() + i);
}

void acrescenta16(QByteArray& t, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    t.append(b, 2);
}

void acrescenta32(QByteArray& t, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    t.append(b, 4);
}

quint32 somaVerificacao(const QByteArray& t)
{
    quint32 soma = 0;
    // Adds the table as big-endian 32-bit words, padding the tail with zeros and letting the sum
    // wrap; a 5-byte table contributes its fifth byte as the top byte of a second word.
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 palavra = 0;
        for (int k = 0; k < 4; ++k)
            palavra = (palavra << 8) | (i + k < t.size() ? quint8(t[i + k]) : 0);
        soma += palavra;
    }
    return soma;
}

// The glyphs a composite glyph is made of.
std::vector<quint16> componentes(QByteArrayView g)
{
    std::vector<quint16> r;
    const QByteArray dados = g.toByteArray();
    // A composite glyph has a negative contour count and a 10-byte header before its component
    // records.
    if (dados.size() < 10 || s16(dados, 0) >= 0)
        return r;
    constexpr quint16 kPalavras = 0x1, kEscala = 0x8, kMais = 0x20, kEscalaXY = 0x40, kMatriz = 0x80;
    qsizetype i = 10;
    for (quint16 marcas = kMais; (marcas & kMais) && i + 4 <= dados.size();) {
        marcas = u16(dados, i);
        r.push_back(u16(dados, i + 2));
        // Each record holds flags and a glyph index, then two arguments of 1 or 2 bytes each, then
        // optional scale data; flags 0x0021 (word arguments, more to follow) advance i by 8.
        i += 4 + ((marcas & kPalavras) ? 4 : 2);
        i += (marcas & kEscala) ? 2 : (marcas & kEscalaXY) ? 4 : (marcas & kMatriz) ? 8 : 0;
    }
    return r;
}

} // namespace

FontePdf* FontePdf::doPrograma(const FonteModelo& modelo)
{
    // The size is not part of the key: the tables read here are the same at every size, so one
    // face serves all sizes. Faces that fail stay cached too, so they are not loaded again.
    static std::map<std::tuple<QString, bool, bool>, std::unique_ptr<FontePdf>> fontes;
    auto& f = fontes[{modelo.familia, modelo.negrito, modelo.italico}];
    if (!f) {
        FonteModelo semTamanho = modelo;
        semTamanho.tamanho = 12;
        f.reset(new FontePdf(QRawFont::fromFont(fonteQt(semTamanho))));
    }
    return f->valida() ? f.get() : nullptr;
}

FontePdf::FontePdf(const QRawFont& crua) : m_crua(crua)
{
    m_latin1.fill(-1);
    if (!m_crua.isValid())
        return;
    m_head = m_crua.fontTable("head");
    m_hhea = m_crua.fontTable("hhea");
    m_maxp = m_crua.fontTable("maxp");
    m_hmtx = m_crua.fontTable("hmtx");
    m_loca = m_crua.fontTable("loca");
    m_glyf = m_crua.fontTable("glyf");
    m_cvt = m_crua.fontTable("cvt ");
    m_fpgm = m_crua.fontTable("fpgm");
    m_prep = m_crua.fontTable("prep");
    if (m_head.size() < 54 || m_hhea.size() < 36 || m_maxp.size() < 6 || m_glyf.isEmpty())
        return;
    // A face whose licence forbids embedding its outlines (restricted, or bitmaps only) is left to the system's
    // engine, which draws its glyphs as paths.
    const quint16 licenca = u16(m_crua.fontTable("OS/2"), 8);
    if (licenca == 2 || (licenca & 0x200))
        return;
    // The minimum of 16 keeps the divisions by m_unidadesPorEm from ever dividing by zero.
    m_unidadesPorEm = std::max<int>(16, u16(m_head, 18));
    m_locaLonga = s16(m_head, 50) == 1;
    const int glifos = u16(m_maxp, 4);
    m_metricasH = std::min<int>(u16(m_hhea, 34), glifos);
    // loca needs glifos + 1 offsets, and hmtx needs m_metricasH advance and bearing pairs of 4
    // bytes. m_nome and m_numeroGlifos are set only when every check passes.
    if (m_metricasH < 1 || m_loca.size() < (glifos + 1) * (m_locaLonga ? 4 : 2) || m_hmtx.size() < 4 * m_metricasH)
        return;
    // Converts font units into thousandths of an em; at 2048 units per em, 1854 becomes 905.
    const auto milesimos = [this](int v) { return int(std::lround(v * 1000.0 / m_unidadesPorEm)); };
    m_caixa = {milesimos(s16(m_head, 36)), milesimos(s16(m_head, 38)), milesimos(s16(m_head, 40)),
               milesimos(s16(m_head, 42))};
    m_ascendente = milesimos(s16(m_hhea, 4));
    m_descendente = milesimos(s16(m_hhea, 6));
    QString nome = m_crua.familyName() + u'-' + m_crua.styleName();
    // Keeps only ASCII letters, digits and hyphens, so "My Sans-Bold Italic" becomes
    // "MySans-BoldItalic".
    nome.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")));
    m_nome = nome;
    m_numeroGlifos = glifos;
}

quint16 FontePdf::glifo(char32_t caractere)
{
    // Characters below the size of m_latin1 are cached in that array (-1 for not yet looked up),
    // and the rest in m_outros.
    if (caractere < m_latin1.size() && m_latin1[caractere] >= 0)
        return quint16(m_latin1[caractere]);
    if (caractere >= m_latin1.size()) {
        const auto it = m_outros.constFind(caractere);
        if (it != m_outros.constEnd())
            return *it;
    }
    char16_t unidades[2];
    const int n = QChar::requiresSurrogates(caractere) ? 2 : 1;
    if (n == 2) {
        unidades[0] = QChar::highSurrogate(caractere);
        unidades[1] = QChar::lowSurrogate(caractere);
    } else {
        unidades[0] = char16_t(caractere);
    }
    quint32 indice = 0;
    int quantos = 1;
    if (!m_crua.glyphIndexesForChars(reinterpret_cast<const QChar*>(unidades), n, &indice, &quantos) || quantos != 1
        || indice >= quint32(m_numeroGlifos))
        indice = 0;
    if (caractere < m_latin1.size())
        m_latin1[caractere] = qint32(indice);
    else
        m_outros.insert(caractere, quint16(indice));
    return quint16(indice);
}

double FontePdf::avanco(quint16 glifo) const
{
    // Glyphs past the last full metric reuse its advance; at 2048 units per em, an advance of 1229
    // gives 600.
    const int i = std::min<int>(glifo, m_metricasH - 1);
    return u16(m_hmtx, 4 * i) * 1000.0 / m_unidadesPorEm;
}

QByteArrayView FontePdf::dadosGlifo(quint16 glifo) const
{
    if (glifo >= m_numeroGlifos)
        return {};
    // Short loca entries store half the offset.
    const qsizetype inicio = m_locaLonga ? u32(m_loca, 4 * glifo) : 2 * qsizetype(u16(m_loca, 2 * glifo));
    const qsizetype fim = m_locaLonga ? u32(m_loca, 4 * (glifo + 1)) : 2 * qsizetype(u16(m_loca, 2 * (glifo + 1)));
    // An empty range is a glyph with no outline, such as a space, and gives an empty view.
    if (fim <= inicio || fim > m_glyf.size())
        return {};
    return QByteArrayView(m_glyf.constData() + inicio, fim - inicio);
}

const FontePdf::Arquivo& FontePdf::arquivo(const std::vector<bool>& usados)
{
    // The returned reference stays valid until a call with a different set replaces the cached
    // file.
    if (usados != m_ultimosUsados || m_ultimoArquivo.comprimido.isEmpty()) {
        const QByteArray arquivo = subconjunto(usados);
        m_ultimoArquivo = {comprimirFluxoPdf(arquivo), arquivo.size()};
        m_ultimosUsados = usados;
    }
    return m_ultimoArquivo;
}

QByteArray FontePdf::subconjunto(std::vector<bool> usados) const
{
    usados.resize(m_numeroGlifos);
    usados[0] = true;   // .notdef
    // Components may themselves be composite: follow them down.
    std::vector<quint16> pendentes;
    for (int g = 0; g < m_numeroGlifos; ++g)
        if (usados[g])
            pendentes.push_back(quint16(g));
    while (!pendentes.empty()) {
        const quint16 g = pendentes.back();
        pendentes.pop_back();
        for (quint16 c : componentes(dadosGlifo(g)))
            if (c < m_numeroGlifos && !usados[c]) {
                usados[c] = true;
                pendentes.push_back(c);
            }
    }
    // The glyphs past the last one used are left out; the others keep their indexes, empty when unused.
    int n = m_numeroGlifos;
    // With glyphs 0, 3 and 7 of 100 in use, n becomes 8.
    while (n > 1 && !usados[n - 1])
        --n;

    QByteArray glyf, loca;
    loca.reserve(4 * (n + 1));
    for (int g = 0; g < n; ++g) {
        // An unused glyph gets the same offset as the next one, so its length is zero. Used glyphs
        // are padded to 4 bytes so every offset stays aligned.
        acrescenta32(loca, quint32(glyf.size()));
        if (usados[g]) {
            glyf.append(dadosGlifo(quint16(g)));
            while (glyf.size() % 4)
                glyf.append('\0');
        }
    }
    acrescenta32(loca, quint32(glyf.size()));

    QByteArray head = m_head, hhea = m_hhea, maxp = m_maxp;
    poe16(head, 50, 1);          // long offsets in loca
    head.replace(8, 4, QByteArray(4, '\0'));   // checkSumAdjustment, not used by PDF readers
    const int metricas = std::min(m_metricasH, n);
    poe16(hhea, 34, quint16(metricas));
    poe16(maxp, 4, quint16(n));
    // Keeps 4 bytes for each full metric and 2 bytes of side bearing for each glyph after them; 5
    // metrics with n = 8 keep 20 + 6 = 26 bytes.
    const QByteArray hmtx = m_hmtx.left(4 * metricas + 2 * qsizetype(n - metricas));

    // The tags are in ascending order, as the table directory requires. cvt, fpgm and prep may be
    // empty and are then left out.
    const std::vector<std::pair<const char*, const QByteArray*>> tabelas = {
        {"cvt ", &m_cvt}, {"fpgm", &m_fpgm}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
        {"hmtx", &hmtx},  {"loca", &loca},   {"maxp", &maxp}, {"prep", &m_prep}};
    int presentes = 0;
    for (const auto& t : tabelas)
        presentes += !t.second->isEmpty();
    int potencia = 1, expoente = 0;
    while (potencia * 2 <= presentes) {
        potencia *= 2;
        ++expoente;
    }
    QByteArray arquivo;
    acrescenta32(arquivo, 0x00010000);
    acrescenta16(arquivo, quint16(presentes));
    acrescenta16(arquivo, quint16(potencia * 16));
    acrescenta16(arquivo, quint16(expoente));
    // With 9 tables, potencia is 8 and expoente is 3, which gives a search range of 128 and a
    // range shift of 16.
    acrescenta16(arquivo, quint16(presentes * 16 - potencia * 16));
    // Table data starts right after the 12-byte header and the 16-byte directory entries. Each
    // table's offset is rounded up to 4 bytes, matching the padding written below.
    quint32 deslocamento = quint32(12 + 16 * presentes);
    for (const auto& [etiqueta, dados] : tabelas) {
        if (dados->isEmpty())
            continue;
        arquivo.append(etiqueta, 4);
        acrescenta32(arquivo, somaVerificacao(*dados));
        acrescenta32(arquivo, deslocamento);
        acrescenta32(arquivo, quint32(dados->size()));
        deslocamento += quint32((dados->size() + 3) / 4 * 4);
    }
    for (const auto& t : tabelas) {
        arquivo.append(*t.second);
        while (arquivo.size() % 4)
            arquivo.append('\0');
    }
    return arquivo;
}
