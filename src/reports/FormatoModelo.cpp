/*
 * Turns a report template into one indented JSON document and back. Writing walks pages, bands
 * with their nested bands, objects and fonts, and leaves out most properties that equal a
 * default-constructed value. Reading walks the same tree, fills absent properties from those
 * defaults, checks each measure against its limits and turns enum names back into values through
 * small name tables. Out-of-range measures, unknown enum names, a foreign document or a newer
 * version raise ERelatorio, so lerModelo returns a whole template or none.
 */
#include "reports/FormatoModelo.h"

#include "reports/ERelatorio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace {

// Written into every document; lerModelo refuses any other tag.
const QString kFormato = QStringLiteral("varnek-relatorio");
// Documents above this version are refused; lower ones, or a missing version (read as 0), are
// read.
constexpr int kVersao = 1;

// These tables are the only link between enum values and stored names, so renaming an entry makes
// templates already stored unreadable.
template <typename E>
struct NomeEnum {
    E valor;
    const char* nome;
};

constexpr NomeEnum<TipoObjeto> kTiposObjeto[] = {{TipoObjeto::Texto, "texto"},
                                                 {TipoObjeto::Linha, "linha"},
                                                 {TipoObjeto::Caixa, "caixa"},
                                                 {TipoObjeto::Imagem, "imagem"},
                                                 {TipoObjeto::CodigoBarras, "codigoBarras"}};
constexpr NomeEnum<TipoBanda> kTiposBanda[] = {{TipoBanda::TituloRelatorio, "tituloRelatorio"},
                                               {TipoBanda::CabecalhoPagina, "cabecalhoPagina"},
                                               {TipoBanda::RodapePagina, "rodapePagina"},
                                               {TipoBanda::ResumoRelatorio, "resumoRelatorio"},
                                               {TipoBanda::Dados, "dados"},
                                               {TipoBanda::CabecalhoDados, "cabecalhoDados"},
                                               {TipoBanda::RodapeDados, "rodapeDados"}};
constexpr NomeEnum<AlinhamentoH> kAlinhamentosH[] = {
    {AlinhamentoH::Esquerda, "esquerda"}, {AlinhamentoH::Centro, "centro"}, {AlinhamentoH::Direita, "direita"}};
constexpr NomeEnum<AlinhamentoV> kAlinhamentosV[] = {
    {AlinhamentoV::Topo, "topo"}, {AlinhamentoV::Meio, "meio"}, {AlinhamentoV::Base, "base"}};

// A linear search; a value missing from its table is written as an empty name, which valorDe then
// refuses on reading.
template <typename E, size_t N>
QString nomeDe(const NomeEnum<E> (&tabela)[N], E valor)
{
    for (const auto& item : tabela)
        if (item.valor == valor)
            return QString::fromLatin1(item.nome);
    return {};
}

// The comparison is exact and case-sensitive; oQue only names the kind of thing in the error
// message.
template <typename E, size_t N>
E valorDe(const NomeEnum<E> (&tabela)[N], const QString& nome, const char* oQue)
{
    for (const auto& item : tabela)
        if (nome == QLatin1String(item.nome))
            return item.valor;
    throw ERelatorio(QStringLiteral("Modelo de relatório com %1 desconhecido: \"%2\".").arg(QString::fromLatin1(oQue), nome));
}

// The largest measure a template may give, in millimetres: five metres of continuous paper is far more than any
// printer feeds, and a number beyond it (1e9) would only make pages no device or reader can take.
constexpr double kMaiorMedida = 5000;
// Upper bound for font sizes and for tamanhoMinimo.
constexpr double kMaiorFonte = 500;   // points

// A measure of the template out of [minimo, maximo] (or not a number) refuses the template, naming where.
double conferida(double v, const char* chave, double minimo, double maximo, const QString& onde)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too; a largura
    // of 6000 with limits 0 to 5000 throws.
    if (!(v >= minimo && v <= maximo))
        throw ERelatorio(QStringLiteral("Modelo de relatório com medida fora dos limites: %1 de %2 vale %3 (de %4 a %5).")
                             .arg(QLatin1String(chave), onde)
                             .arg(v)
                             .arg(minimo)
                             .arg(maximo));
    return v;
}

// The measure `chave` of `o`, or the default when it is not there.
double medida(const QJsonObject& o, const char* chave, double padrao, double minimo, double maximo, const QString& onde)
{
    return conferida(o.value(QLatin1String(chave)).toDouble(padrao), chave, minimo, maximo, onde);
}

// Writes a property only when it differs from the default, so templates stay short and readable.
template <typename T>
void poe(QJsonObject& o, const char* chave, const T& valor, const T& padrao)
{
    // T must be something QJsonValue can be built from.
    if (valor != padrao)
        o.insert(QLatin1String(chave), QJsonValue(valor));
}

QJsonObject fonteJson(const FonteModelo& f)
{
    // Defaults come from a fresh FonteModelo, so changing a default in the struct changes both
    // what is omitted here and what stored documents without the key read back as.
    const FonteModelo p;
    QJsonObject o;
    poe(o, "familia", f.familia, p.familia);
    poe(o, "tamanho", f.tamanho, p.tamanho);
    poe(o, "negrito", f.negrito, p.negrito);
    poe(o, "italico", f.italico, p.italico);
    return o;
}

FonteModelo fonteDe(const QJsonObject& o, const QString& onde)
{
    FonteModelo f;
    f.familia = o.value(QLatin1String("familia")).toString(f.familia);
    f.tamanho = medida(o, "tamanho", f.tamanho, 0.5, kMaiorFonte, onde);
    f.negrito = o.value(QLatin1String("negrito")).toBool(f.negrito);
    f.italico = o.value(QLatin1String("italico")).toBool(f.italico);
    return f;
}

QJsonObject objetoJson(const ObjetoModelo& ob)
{
    const ObjetoModelo p;
    QJsonObject o;
    // The type and the geometry are always written, even at their defaults.
    o.insert(QLatin1String("tipo"), nomeDe(kTiposObjeto, ob.tipo));
    poe(o, "nome", ob.nome, p.nome);
    o.insert(QLatin1String("x"), ob.x);
    o.insert(QLatin1String("y"), ob.y);
    o.insert(QLatin1String("largura"), ob.largura);
    o.insert(QLatin1String("altura"), ob.altura);
    poe(o, "texto", ob.texto, p.texto);
    poe(o, "visivelSe", ob.visivelSe, p.visivelSe);
    const QJsonObject fonte = fonteJson(ob.fonte);
    // A font left wholly at its defaults writes no "fonte"; on reading, the missing key gives an
    // empty object and fonteDe returns the defaults.
    if (!fonte.isEmpty())
        o.insert(QLatin1String("fonte"), fonte);
    if (ob.alinhamentoH != p.alinhamentoH)
        o.insert(QLatin1String("alinhamentoH"), nomeDe(kAlinhamentosH, ob.alinhamentoH));
    if (ob.alinhamentoV != p.alinhamentoV)
        o.insert(QLatin1String("alinhamentoV"), nomeDe(kAlinhamentosV, ob.alinhamentoV));
    poe(o, "quebraLinha", ob.quebraLinha, p.quebraLinha);
    poe(o, "podeCrescer", ob.podeCrescer, p.podeCrescer);
    poe(o, "esticar", ob.esticar, p.esticar);
    poe(o, "tamanhoMinimo", ob.tamanhoMinimo, p.tamanhoMinimo);
    poe(o, "bordas", ob.bordas, p.bordas);
    poe(o, "recuo", ob.recuo, p.recuo);
    poe(o, "cor", ob.cor, p.cor);
    poe(o, "espessura", ob.espessura, p.espessura);
    poe(o, "raio", ob.raio, p.raio);
    poe(o, "corFundo", ob.corFundo, p.corFundo);
    // Image bytes are stored as base64 text.
    if (!ob.imagem.isEmpty())
        o.insert(QLatin1String("imagem"), QString::fromLatin1(ob.imagem.toBase64()));
    return o;
}

ObjetoModelo objetoDe(const QJsonObject& o, const QString& banda)
{
    ObjetoModelo ob;
    // A missing type reads as a text object; an unknown one throws.
    ob.tipo = valorDe(kTiposObjeto, o.value(QLatin1String("tipo")).toString(QStringLiteral("texto")), "objeto");
    ob.nome = o.value(QLatin1String("nome")).toString();
    // Names the object in error messages as band and object, such as "Cabecalho.Titulo".
    const QString onde = QStringLiteral("%1.%2").arg(banda, ob.nome);
    // Positions may be negative within the limit; widths and heights below may not.
    ob.x = medida(o, "x", 0, -kMaiorMedida, kMaiorMedida, onde);
    ob.y = medida(o, "y", 0, -kMaiorMedida, kMaiorMedida, onde);
    ob.largura = medida(o, "largura", 0, 0, kMaiorMedida, onde);
    ob.altura = medida(o, "altura", 0, 0, kMaiorMedida, onde);
    ob.texto = o.value(QLatin1String("texto")).toString();
    ob.visivelSe = o.value(QLatin1String("visivelSe")).toString();
    ob.fonte = fonteDe(o.value(QLatin1String("fonte")).toObject(), onde);
    // Tested first so an absent alignment keeps its default instead of valorDe throwing on an
    // empty name.
    if (o.contains(QLatin1String("alinhamentoH")))
        ob.alinhamentoH = valorDe(kAlinhamentosH, o.value(QLatin1String("alinhamentoH")).toString(), "alinhamento");
    if (o.contains(QLatin1String("alinhamentoV")))
        ob.alinhamentoV = valorDe(kAlinhamentosV, o.value(QLatin1String("alinhamentoV")).toString(), "alinhamento");
    ob.quebraLinha = o.value(QLatin1String("quebraLinha")).toBool(ob.quebraLinha);
    ob.podeCrescer = o.value(QLatin1String("podeCrescer")).toBool(ob.podeCrescer);
    ob.esticar = o.value(QLatin1String("esticar")).toBool(ob.esticar);
    ob.tamanhoMinimo = medida(o, "tamanhoMinimo", ob.tamanhoMinimo, 0, kMaiorFonte, onde);
    ob.bordas = o.value(QLatin1String("bordas")).toInt(ob.bordas);
    ob.recuo = medida(o, "recuo", ob.recuo, 0, kMaiorMedida, onde);
    ob.cor = o.value(QLatin1String("cor")).toString();
    ob.espessura = medida(o, "espessura", ob.espessura, 0, kMaiorMedida, onde);
    ob.raio = medida(o, "raio", ob.raio, 0, kMaiorMedida, onde);
    ob.corFundo = o.value(QLatin1String("corFundo")).toString();
    // An absent key gives an empty string, which decodes to an empty image.
    ob.imagem = QByteArray::fromBase64(o.value(QLatin1String("imagem")).toString().toLatin1());
    return ob;
}

QJsonObject bandaJson(const BandaModelo& b)
{
    const BandaModelo p;
    QJsonObject o;
    o.insert(QLatin1String("tipo"), nomeDe(kTiposBanda, b.tipo));
    poe(o, "nome", b.nome, p.nome);
    // Height is always written, as is the objects array below, even when empty.
    o.insert(QLatin1String("altura"), b.altura);
    poe(o, "dataset", b.dataset, p.dataset);
    poe(o, "visivelSe", b.visivelSe, p.visivelSe);
    poe(o, "repetirNaNovaPagina", b.repetirNaNovaPagina, p.repetirNaNovaPagina);
    poe(o, "novaPaginaAntes", b.novaPaginaAntes, p.novaPaginaAntes);
    QJsonArray objetos;
    for (const ObjetoModelo& ob : b.objetos)
        objetos.append(objetoJson(ob));
    o.insert(QLatin1String("objetos"), objetos);
    // Nested bands are written only when there are some; each goes through bandaJson again, to any
    // depth.
    if (!b.subordinadas.empty()) {
        QJsonArray subordinadas;
        for (const BandaModelo& s : b.subordinadas)
            subordinadas.append(bandaJson(s));
        o.insert(QLatin1String("subordinadas"), subordinadas);
    }
    return o;
}

BandaModelo bandaDe(const QJsonObject& o)
{
    BandaModelo b;
    // Unlike objects, a band has no default type: a missing one reads as an empty name and throws.
    b.tipo = valorDe(kTiposBanda, o.value(QLatin1String("tipo")).toString(), "banda");
    b.nome = o.value(QLatin1String("nome")).toString();
    // The band name alone identifies it in error messages.
    b.altura = medida(o, "altura", 0, 0, kMaiorMedida, b.nome);
    b.dataset = o.value(QLatin1String("dataset")).toString();
    b.visivelSe = o.value(QLatin1String("visivelSe")).toString();
    b.repetirNaNovaPagina = o.value(QLatin1String("repetirNaNovaPagina")).toBool();
    b.novaPaginaAntes = o.value(QLatin1String("novaPaginaAntes")).toBool();
    for (const QJsonValue& v : o.value(QLatin1String("objetos")).toArray())
        b.objetos.push_back(objetoDe(v.toObject(), b.nome));
    // Reads nested bands recursively, mirroring bandaJson.
    for (const QJsonValue& v : o.value(QLatin1String("subordinadas")).toArray())
        b.subordinadas.push_back(bandaDe(v.toObject()));
    return b;
}

QJsonObject paginaJson(const PaginaModelo& pg)
{
    const PaginaModelo p;
    QJsonObject o;
    o.insert(QLatin1String("nome"), pg.nome);
    poe(o, "dialogo", pg.dialogo, p.dialogo);
    // A dialog page stores no size, margins or bands, so reading it back gives the default size
    // and margins.
    if (!pg.dialogo) {
        o.insert(QLatin1String("largura"), pg.largura);
        o.insert(QLatin1String("altura"), pg.altura);
        o.insert(QLatin1String("margens"),
                 QJsonArray{pg.margemEsquerda, pg.margemTopo, pg.margemDireita, pg.margemBase});
        poe(o, "imprimirSeVazio", pg.imprimirSeVazio, p.imprimirSeVazio);
        QJsonArray bandas;
        for (const BandaModelo& b : pg.bandas)
            bandas.append(bandaJson(b));
        o.insert(QLatin1String("bandas"), bandas);
    }
    if (!pg.controles.empty()) {
        QJsonArray controles;
        for (const ControleModelo& c : pg.controles)
            controles.append(QJsonObject{{QStringLiteral("tipo"), c.tipo}, {QStringLiteral("nome"), c.nome}});
        o.insert(QLatin1String("controles"), controles);
    }
    return o;
}

PaginaModelo paginaDe(const QJsonObject& o)
{
    PaginaModelo pg;
    pg.nome = o.value(QLatin1String("nome")).toString();
    pg.dialogo = o.value(QLatin1String("dialogo")).toBool();
    // A page must be at least 1 mm each way, which also keeps the margin limit below above zero.
    pg.largura = medida(o, "largura", pg.largura, 1, kMaiorMedida, pg.nome);
    pg.altura = medida(o, "altura", pg.altura, 1, kMaiorMedida, pg.nome);
    const QJsonArray margens = o.value(QLatin1String("margens")).toArray();
    // Any other number of entries keeps all four default margins.
    if (margens.size() == 4) {
        pg.margemEsquerda = margens[0].toDouble();
        pg.margemTopo = margens[1].toDouble();
        pg.margemDireita = margens[2].toDouble();
        pg.margemBase = margens[3].toDouble();
    }
    // Left and right margins leave some of the width, top and bottom some of the height (the default ones too, on a
    // small page).
    for (const auto& [margem, lado] : {std::pair(pg.margemEsquerda, pg.largura), std::pair(pg.margemTopo, pg.altura),
                                       std::pair(pg.margemDireita, pg.largura), std::pair(pg.margemBase, pg.altura)})
        conferida(margem, "margens", 0, lado / 2, pg.nome);
    // The default comes from the struct, so an absent key keeps it.
    pg.imprimirSeVazio = o.value(QLatin1String("imprimirSeVazio")).toBool(pg.imprimirSeVazio);
    for (const QJsonValue& v : o.value(QLatin1String("bandas")).toArray())
        pg.bandas.push_back(bandaDe(v.toObject()));
    for (const QJsonValue& v : o.value(QLatin1String("controles")).toArray())
        pg.controles.push_back({v.toObject().value(QLatin1String("tipo")).toString(),
                                v.toObject().value(QLatin1String("nome")).toString()});
    return pg;
}

} // namespace

// Case-insensitive; the first page with the name wins, and nullptr when none has it.
const PaginaModelo* ModeloRelatorio::pagina(const QString& nomePagina) const
{
    for (const PaginaModelo& p : paginas)
        if (p.nome.compare(nomePagina, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QByteArray gravarModelo(const ModeloRelatorio& modelo)
{
    QJsonObject o;
    o.insert(QLatin1String("formato"), kFormato);
    o.insert(QLatin1String("versao"), kVersao);
    o.insert(QLatin1String("nome"), modelo.nome);
    // Inheritance and script are written only when present.
    if (!modelo.herdaDe.isEmpty())
        o.insert(QLatin1String("herdaDe"), modelo.herdaDe);
    if (!modelo.script.isEmpty())
        o.insert(QLatin1String("script"), modelo.script);
    QJsonArray paginas;
    for (const PaginaModelo& p : modelo.paginas)
        paginas.append(paginaJson(p));
    o.insert(QLatin1String("paginas"), paginas);
    // The document is UTF-8, indented for reading by hand.
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

ModeloRelatorio lerModelo(const QByteArray& documento)
{
    // On a parse failure json.object() is empty, so the format test below fails as well.
    QJsonParseError erro{};
    const QJsonDocument json = QJsonDocument::fromJson(documento, &erro);
    const QJsonObject o = json.object();
    // One message covers both malformed JSON and valid JSON without this program's format tag.
    if (erro.error != QJsonParseError::NoError || o.value(QLatin1String("formato")).toString() != kFormato)
        // A database moving from the Windows program still holds that program's templates: say how to replace the
        // one the check screen prints.
        throw ERelatorio(QStringLiteral("O relatório gravado não é um modelo de relatório deste programa. Para o DANFE, "
                                        "instale o modelo deste programa: varnek --instalar-danfe BANCO --ativar"));
    // Checked after the format, so a foreign document is reported as foreign whatever version it
    // claims.
    if (o.value(QLatin1String("versao")).toInt() > kVersao)
        throw ERelatorio(QStringLiteral("O modelo de relatório foi gravado por uma versão mais nova do programa (versão %1).")
                             .arg(o.value(QLatin1String("versao")).toInt()));
    ModeloRelatorio modelo;
    modelo.nome = o.value(QLatin1String("nome")).toString();
    modelo.herdaDe = o.value(QLatin1String("herdaDe")).toString();
    modelo.script = o.value(QLatin1String("script")).toString();
    for (const QJsonValue& v : o.value(QLatin1String("paginas")).toArray())
        modelo.paginas.push_back(paginaDe(v.toObject()));
    return modelo;
}
