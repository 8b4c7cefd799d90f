/*
 * Lays report templates out as prepared pages. preparar runs one or two passes of prepararUmaVez
 * and hands back the result. Each pass puts every dataset on its first row, runs the template's
 * script, then walks each page's data bands row by row. imprimirBanda measures a band with medir,
 * opens a new sheet when the band would reach the footer's reserved space, and colocar copies the
 * measured items onto the open sheet at the running height m_y. Parsed texts, pictures and bar
 * patterns are cached by object, path or value.
 */
#include "reports/MotorRelatorio.h"

#include "platform/dataset/RecordSet.h"
#include "platform/runtime/Encerramento.h"
#include "reports/AmbienteScript.h"
#include "reports/ERelatorio.h"
#include "reports/FontesDados.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// Step in points by which a text that does not fit is shrunk; a size of 8 with a minimum of 6
// tries at most 7.5, 7, 6.5 and 6.
constexpr double kPassoFonte = 0.5;

// Only the first band of the kind counts; nullptr when the list has none.
const BandaModelo* bandaDoTipo(const std::vector<BandaModelo>& bandas, TipoBanda tipo)
{
    for (const BandaModelo& b : bandas)
        if (b.tipo == tipo)
            return &b;
    return nullptr;
}

// Matched by plain substring search, so any mention counts, in a literal part or a longer name as
// well.
const QLatin1String kTotalPaginas("TotalPaginas");

// Whether a condition of the bands (or of their objects) reads the page count: then the layout itself depends on it.
bool condicaoUsaTotal(const std::vector<BandaModelo>& bandas)
{
    // A text object's own text is left out: its parts can be filled in after the pass. For the
    // other kinds the text is the picture file or bar value, which decides whether the object
    // prints, so it cannot wait.
    for (const BandaModelo& b : bandas) {
        if (b.visivelSe.contains(kTotalPaginas) || condicaoUsaTotal(b.subordinadas))
            return true;
        for (const ObjetoModelo& o : b.objetos)
            if (o.visivelSe.contains(kTotalPaginas) || (o.tipo != TipoObjeto::Texto && o.texto.contains(kTotalPaginas)))
                return true;
    }
    return false;
}

// A mention in the script counts as well, since its functions can be called from any condition.
bool layoutUsaTotal(const ModeloRelatorio& modelo)
{
    return modelo.script.contains(kTotalPaginas)
        || std::any_of(modelo.paginas.begin(), modelo.paginas.end(),
                       [](const PaginaModelo& p) { return condicaoUsaTotal(p.bandas); });
}

// Builds the "band.object" label used in error messages, with a placeholder for an unnamed band or
// object.
QString origem(const BandaModelo& banda, const ObjetoModelo* objeto = nullptr)
{
    const QString nomeBanda = banda.nome.isEmpty() ? QStringLiteral("banda sem nome") : banda.nome;
    if (!objeto)
        return nomeBanda;
    return nomeBanda + u'.' + (objeto->nome.isEmpty() ? QStringLiteral("objeto sem nome") : objeto->nome);
}

// One-to-one mapping; the final return only covers values outside the enumeration.
ItemPreparado::Tipo tipoItem(TipoObjeto tipo)
{
    switch (tipo) {
    case TipoObjeto::Texto: return ItemPreparado::Tipo::Texto;
    case TipoObjeto::Linha: return ItemPreparado::Tipo::Linha;
    case TipoObjeto::Caixa: return ItemPreparado::Tipo::Caixa;
    case TipoObjeto::Imagem: return ItemPreparado::Tipo::Imagem;
    case TipoObjeto::CodigoBarras: return ItemPreparado::Tipo::CodigoBarras;
    }
    return ItemPreparado::Tipo::Texto;
}

// Where the first line goes inside the area, by the object's vertical alignment.
double topoDoTexto(const ObjetoModelo& o, double alturaArea, double alturaTexto)
{
    // Worked numbers with recuo 0.4, an area 10 high and text 3.2 high: Topo gives 0.4, Meio gives
    // 3.4, Base gives 6.4. Meio and Base never go above the inner margin, even when the text is
    // taller than the area.
    switch (o.alinhamentoV) {
    case AlinhamentoV::Topo: return o.recuo;
    case AlinhamentoV::Meio: return std::max(o.recuo, (alturaArea - alturaTexto) / 2);
    case AlinhamentoV::Base: return std::max(o.recuo, alturaArea - o.recuo - alturaTexto);
    }
    return o.recuo;
}

} // namespace

// Lets expressions read a field over all rows of a dataset through the data sources.
MotorRelatorio::MotorRelatorio(AmbienteScript& script, FontesDados& fontes) : m_script(script), m_fontes(fontes)
{
    m_script.definirLeitorLinhas([this](const QString& dataset, const QString& campo) {
        return m_fontes.linhas(dataset, campo);
    });
}

RelatorioPreparado MotorRelatorio::preparar(const ModeloRelatorio& modelo)
{
    // Preparation needs a QGuiApplication, not merely a core application instance.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ERelatorio(QStringLiteral("Relatórios só são preparados dentro da aplicação gráfica do programa."));
    if (modelo.vazio())
        throw ERelatorio(QStringLiteral("Nenhum modelo de relatório carregado."));
    // The text cache is keyed by object address, so it is rebuilt for each template. Pictures
    // reload so changed files are read again. Bar patterns depend only on their value and stay.
    m_textos.clear();
    m_imagens.clear();
    // When the layout itself reads the page count, a first pass with TotalPaginas 0 counts the
    // sheets and a second pass lays everything out with that count. Otherwise one pass suffices:
    // texts that mention the count are recorded as pending and completed afterwards.
    if (layoutUsaTotal(modelo)) {
        m_completarNoFim = false;
        prepararUmaVez(modelo, 0);
        prepararUmaVez(modelo, int(m_saida.paginas.size()));
    } else {
        m_completarNoFim = true;
        prepararUmaVez(modelo, 0);
        completarPendentes(int(m_saida.paginas.size()));
    }
    // Returns the result and leaves m_saida empty for the next call.
    return std::exchange(m_saida, RelatorioPreparado());
}

void MotorRelatorio::prepararUmaVez(const ModeloRelatorio& modelo, int totalPaginas)
{
    m_saida = RelatorioPreparado();
    m_pendentes.clear();
    m_linhasMostradas.clear();
    m_numeroPagina = 0;
    m_elementos = 0;
    // Pagina stays 0 until novaPagina opens the first sheet; Linha until a data band runs.
    m_script.definirNumero(QStringLiteral("TotalPaginas"), totalPaginas);
    m_script.definirNumero(QStringLiteral("Pagina"), 0);
    m_script.definirNumero(QStringLiteral("Linha"), 0);
    // Every dataset starts on its first row, so bands printed before their data (page header, title) show it.
    const QStringList nomes = m_fontes.nomes();
    // Datasets without a master go first. The second loop then moves each dataset that has a
    // master to its first row, after every master is already on its first row.
    for (const QString& nome : nomes)
        if (RecordSet* r = m_fontes.mestre(nome) ? nullptr : m_fontes.registros(nome); r && r->isActive())
            r->first();
    for (const QString& nome : nomes) {
        RecordSet* r = m_fontes.registros(nome);
        if (r && r->isActive() && m_fontes.mestre(nome))
            r->first();
        if (r && r->isActive())
            mostrarLinha(nome, *r);
        else
            m_script.definirSemLinha(nome);
    }
    // The script runs after the rows are visible, so its top-level code can read the first row of
    // each dataset.
    if (!modelo.script.isEmpty())
        m_script.executarScript(modelo.script, QStringLiteral("script do relatório"));
    // A page with imprimirSeVazio false is skipped only when semDados finds no rows.
    for (const PaginaModelo& pagina : modelo.paginas)
        if (!pagina.dialogo && !(!pagina.imprimirSeVazio && semDados(pagina)))
            prepararPagina(pagina);
}

void MotorRelatorio::completarPendentes(int totalPaginas)
{
    // Set once for every pending text. Pagina is set per text to the sheet the item landed on;
    // p.pagina is zero-based.
    m_script.definirNumero(QStringLiteral("TotalPaginas"), totalPaginas);
    for (TextoPendente& p : m_pendentes) {
        const TextoObjeto& t = texto(*p.objeto);
        m_script.definirNumero(QStringLiteral("Pagina"), p.pagina + 1);
        // Only parts that read the count are evaluated again. The other parts keep the values
        // taken when the band was measured, since the rows have moved on since then.
        for (qsizetype i = 0; i < t.texto.partes.size(); ++i)
            if (t.esperaTotal[i])
                p.partes[i] = m_script.avaliarComoTexto(t.texto.partes[i].texto);
        ItemPreparado& item = m_saida.paginas[p.pagina].itens[p.item];
        // The item keeps the height it had on the sheet, and the band around it was already
        // placed. Only the lines and the vertical position are redone, so a longer completed text
        // is cut to fit rather than grown.
        const double altura = item.area.height();
        disporTexto(*p.objeto, p.partes.join(QString()), item);
        item.area.setHeight(altura);
        item.topoTexto = topoDoTexto(*p.objeto, altura, item.alturaLinha * item.linhas.size());
    }
    m_pendentes.clear();
}

bool MotorRelatorio::semDados(const PaginaModelo& pagina) const
{
    // Only top-level data bands are checked. A band without a dataset always prints once, so the
    // page counts as having data. A page with no data band at all counts as empty.
    for (const BandaModelo& b : pagina.bandas) {
        if (b.tipo != TipoBanda::Dados)
            continue;
        if (b.dataset.isEmpty())
            return false;
        const RecordSet* r = m_fontes.registros(b.dataset);
        if (r && r->isActive() && !r->isEmpty())
            return false;
    }
    return true;
}

void MotorRelatorio::prepararPagina(const PaginaModelo& pagina)
{
    m_pagina = &pagina;
    // The page header and footer are used on every sheet this page opens; the title only on the
    // first.
    m_cabecalhoPagina = bandaDoTipo(pagina.bandas, TipoBanda::CabecalhoPagina);
    m_rodapePagina = bandaDoTipo(pagina.bandas, TipoBanda::RodapePagina);
    m_repetidos.clear();
    m_paginaAberta = false;

    novaPagina(bandaDoTipo(pagina.bandas, TipoBanda::TituloRelatorio));
    for (const BandaModelo& b : pagina.bandas)
        if (b.tipo == TipoBanda::Dados)
            percorrer(b);
    if (const BandaModelo* resumo = bandaDoTipo(pagina.bandas, TipoBanda::ResumoRelatorio))
        imprimirBanda(*resumo);
    fecharPagina();
}

// The script sees the row only when it changed: the document record is read by several bands in a row.
void MotorRelatorio::mostrarLinha(const QString& dataset, const RecordSet& registros)
{
    // The key pairs the record set with its row number, so another record set under the same name
    // also counts as a change.
    const QPair<const RecordSet*, int> linha(&registros, registros.recNo());
    auto it = m_linhasMostradas.find(dataset);
    if (it != m_linhasMostradas.end() && *it == linha)
        return;
    m_linhasMostradas.insert(dataset, linha);
    m_script.definirLinha(dataset, registros);
}

void MotorRelatorio::percorrer(const BandaModelo& banda)
{
    RecordSet* registros = nullptr;
    if (!banda.dataset.isEmpty()) {
        // A dataset the sources do not know is an error. A known one that is closed or has no rows
        // prints nothing, not even its header and footer.
        if (!m_fontes.conhece(banda.dataset))
            throw ERelatorio(QStringLiteral("O dataset \"%1\" da banda \"%2\" não existe neste relatório.")
                                 .arg(banda.dataset, banda.nome));
        registros = m_fontes.registros(banda.dataset);
        if (!registros || !registros->isActive() || registros->isEmpty())
            return;
    }
    const BandaModelo* cabecalho = bandaDoTipo(banda.subordinadas, TipoBanda::CabecalhoDados);
    const BandaModelo* rodape = bandaDoTipo(banda.subordinadas, TipoBanda::RodapeDados);
    // A descending dataset is walked from its last row back to its first.
    const bool decrescente = m_fontes.decrescente(banda.dataset);
    // Without a dataset the band and its details run exactly once.
    const int linhas = registros ? registros->recordCount() : 1;
    bool repetindo = false;

    for (int i = 0; i < linhas; ++i) {
        if (registros) {
            if (i == 0)
                decrescente ? registros->last() : registros->first();
            else
                decrescente ? registros->prior() : registros->next();
            mostrarLinha(banda.dataset, *registros);
        }
        m_script.definirNumero(QStringLiteral("Linha"), i + 1);
        if (i == 0 && cabecalho) {
            // The header never stays alone at the foot of a page: it goes over with the first row.
            const double juntos = alturaVisivel(cabecalho) + alturaVisivel(&banda);
            // Worked numbers: with the body ending at m_limite 272, m_y at 260, a header of 8 and
            // a first row of 6, 274 passes the limit, so the page breaks. The check m_y >
            // m_topoCorpo keeps a pair taller than the body from breaking page after page.
            if (m_y + juntos > m_limite && m_y > m_topoCorpo)
                novaPagina();
            imprimirBanda(*cabecalho);
            // While this band's rows run, the header is printed again under the page header of
            // each new sheet.
            if (cabecalho->repetirNaNovaPagina) {
                m_repetidos.append(cabecalho);
                repetindo = true;
            }
        }
        imprimirBanda(banda);
        for (const BandaModelo& detalhe : banda.subordinadas)
            if (detalhe.tipo == TipoBanda::Dados)
                percorrer(detalhe);
    }
    // Moves past the last row, so an ascending dataset ends at its end. A descending one stays on
    // its first row.
    if (registros && !decrescente)
        registros->next();   // at its end, as a dataset is after a report ran over it
    if (rodape)
        imprimirBanda(*rodape);
    // Removed before returning, so a detail band's header does not repeat on sheets after its rows
    // have ended.
    if (repetindo)
        m_repetidos.removeLast();
}

bool MotorRelatorio::visivel(const BandaModelo& banda, const ObjetoModelo* objeto, const QString& condicao)
{
    if (condicao.isEmpty())
        return true;
    try {
        return m_script.avaliarCondicao(condicao);
    } catch (const ERelatorio& e) {
        // Script errors in a condition are given the band, and object, where they happened.
        throw ERelatorio(QStringLiteral("Erro de script no relatório, em %1: %2").arg(origem(banda, objeto), e.message()));
    }
}

double MotorRelatorio::alturaVisivel(const BandaModelo* banda)
{
    if (!banda || !visivel(*banda, nullptr, banda->visivelSe))
        return 0;
    // Measuring evaluates the band's objects with the current row and counters, and it counts
    // toward the element limit in medir.
    return medir(*banda).altura;
}

void MotorRelatorio::imprimirBanda(const BandaModelo& banda)
{
    if (!visivel(banda, nullptr, banda.visivelSe))
        return;
    // A forced break is skipped when the band already starts the body of a fresh sheet.
    if (banda.novaPaginaAntes && m_y > m_topoCorpo)
        novaPagina();
    BandaMedida medida = medir(banda);
    // A band taller than the whole body is placed at the top of its sheet anyway and runs past the
    // limit.
    if (m_y + medida.altura > m_limite && m_y > m_topoCorpo) {
        novaPagina();
        medida = medir(banda);   // the page counters changed
    }
    colocar(medida, m_y);
    m_y += medida.altura;
}

void MotorRelatorio::novaPagina(const BandaModelo* titulo)
{
    if (m_paginaAberta)
        fecharPagina();
    // Caps the sheet count, so a template that keeps multiplying bands stops with an error.
    if (m_saida.paginas.size() >= kMaximoPaginas)
        throw ERelatorio(QStringLiteral("O documento passa de %1 páginas: o modelo multiplica suas bandas.")
                             .arg(kMaximoPaginas));
    PaginaPreparada pagina;
    pagina.tamanho = QSizeF(m_pagina->largura, m_pagina->altura);
    m_saida.paginas.append(pagina);
    m_paginaAberta = true;
    m_script.definirNumero(QStringLiteral("Pagina"), ++m_numeroPagina);
    m_y = m_pagina->margemTopo;
    // Reserves room for the footer as it measures on this sheet. Worked numbers: A4 297 with a
    // bottom margin of 10 and a footer of 15 gives a limit of 272.
    m_limite = m_pagina->altura - m_pagina->margemBase - alturaVisivel(m_rodapePagina);

    // The report title opens the first page, above the page header.
    const auto imprimirNoTopo = [this](const BandaModelo* banda) {
        if (banda && visivel(*banda, nullptr, banda->visivelSe)) {
            const BandaMedida medida = medir(*banda);
            colocar(medida, m_y);
            m_y += medida.altura;
        }
    };
    imprimirNoTopo(titulo);
    imprimirNoTopo(m_cabecalhoPagina);
    for (const BandaModelo* cabecalho : m_repetidos)
        imprimirNoTopo(cabecalho);
    m_topoCorpo = m_y;
}

void MotorRelatorio::fecharPagina()
{
    m_paginaAberta = false;
    // The footer is measured again here, so it sits flush with the bottom margin even when it
    // grew.
    if (!m_rodapePagina || !visivel(*m_rodapePagina, nullptr, m_rodapePagina->visivelSe))
        return;
    const BandaMedida medida = medir(*m_rodapePagina);
    colocar(medida, m_pagina->altura - m_pagina->margemBase - medida.altura);
}

void MotorRelatorio::colocar(const BandaMedida& medida, double y)
{
    // Items are always added to the last sheet, the one that is open.
    QVector<ItemPreparado>& itens = m_saida.paginas.last().itens;
    const qsizetype inicio = itens.size();
    for (ItemPreparado item : medida.itens) {
        // Band coordinates start at the band's top left corner. Here they are moved by the left
        // margin and by y, which already includes the top margin.
        item.area.translate(m_pagina->margemEsquerda, y);
        itens.append(std::move(item));
    }
    for (TextoPendente p : medida.pendentes) {
        // The pending text's index within the band becomes an index on the sheet, after the items
        // already there.
        p.item += inicio;
        p.pagina = int(m_saida.paginas.size()) - 1;
        m_pendentes.append(std::move(p));
    }
}

MotorRelatorio::BandaMedida MotorRelatorio::medir(const BandaModelo& banda)
{
    // A requested shutdown stops the preparation between bands.
    if (encerramentoSolicitado())
        throw ERelatorio(mensagemEncerramento());
    // Each measurement counts the band and its objects, including measurements made only to test a
    // fit, against the overall element limit.
    m_elementos += 1 + qint64(banda.objetos.size());
    if (m_elementos > kMaximoElementos)
        throw ERelatorio(QStringLiteral("O documento passa de %1 bandas e objetos (banda %2): o modelo multiplica suas "
                                        "bandas.")
                             .arg(kMaximoElementos)
                             .arg(banda.nome));
    BandaMedida medida;
    // The band's height starts at the template height and grows only through podeCrescer objects.
    medida.altura = banda.altura;
    QVector<const ObjetoModelo*> objetos;
    for (const ObjetoModelo& objeto : banda.objetos) {
        if (!visivel(banda, &objeto, objeto.visivelSe))
            continue;
        ItemPreparado item;
        item.tipo = tipoItem(objeto.tipo);
        item.area = QRectF(objeto.x, objeto.y, objeto.largura, objeto.altura);
        item.espessura = objeto.espessura;
        item.raio = objeto.raio;
        if (!objeto.corFundo.isEmpty())
            item.corFundo = QColor(objeto.corFundo);
        QStringList partes;
        bool mostrar = false;
        try {
            mostrar = medirObjeto(objeto, item, &partes);
        } catch (const std::exception& e) {
            const QString mensagem = QString::fromUtf8(e.what());
            throw ERelatorio(QStringLiteral("Erro de script no relatório, em %1: %2").arg(origem(banda, &objeto), mensagem));
        }
        // Hidden objects take no part in growing, stretching or completing.
        if (!mostrar)
            continue;
        if (objeto.podeCrescer)
            medida.altura = std::max(medida.altura, item.area.bottom());
        // Pending entries are recorded only in the single-pass route, and only for texts with a
        // part that reads the count. Their sheet is set by colocar.
        if (m_completarNoFim && item.tipo == ItemPreparado::Tipo::Texto && texto(objeto).algumaEsperaTotal)
            medida.pendentes.append({medida.itens.size(), 0, &objeto, partes});
        medida.itens.append(std::move(item));
        objetos.append(&objeto);
    }
    // Stretching and vertical alignment wait for the band's final height.
    for (qsizetype i = 0; i < medida.itens.size(); ++i) {
        ItemPreparado& item = medida.itens[i];
        const ObjetoModelo& objeto = *objetos[i];
        // Stretching uses the band's final height, which a growing object may have raised.
        if (objeto.esticar)
            item.area.setBottom(medida.altura);
        if (item.tipo == ItemPreparado::Tipo::Texto)
            item.topoTexto = topoDoTexto(objeto, item.area.height(), item.alturaLinha * item.linhas.size());
    }
    return medida;
}

bool MotorRelatorio::medirObjeto(const ObjetoModelo& objeto, ItemPreparado& item, QStringList* partes)
{
    const TextoObjeto& t = texto(objeto);
    QString conteudo;
    // The evaluated parts are returned one by one, so completarPendentes can replace only those
    // that read the page count.
    for (const TextoExpressoes::Parte& parte : t.texto.partes) {
        const QString valor = parte.expressao ? m_script.avaliarComoTexto(parte.texto) : parte.texto;
        partes->append(valor);
        conteudo += valor;
    }
    switch (objeto.tipo) {
    case TipoObjeto::Linha:
    case TipoObjeto::Caixa:
        return true;
    case TipoObjeto::Imagem:
        item.imagem = imagem(objeto, conteudo.trimmed());
        // A picture that cannot be loaded hides the object.
        return !item.imagem.isNull();
    case TipoObjeto::CodigoBarras: {
        const QString valor = conteudo.trimmed();
        // An empty or blank value hides the barcode object.
        if (valor.isEmpty())
            return false;
        auto it = m_barras.constFind(valor);
        // Bar patterns are computed once per distinct value and kept across preparations.
        if (it == m_barras.constEnd())
            it = m_barras.insert(valor, barrasCode128(valor));
        item.barras = *it;
        return true;
    }
    case TipoObjeto::Texto:
        break;
    }
    disporTexto(objeto, conteudo, item);
    return true;
}

void MotorRelatorio::disporTexto(const ObjetoModelo& objeto, const QString& conteudo, ItemPreparado& item)
{
    // Width and height exclude the inner margin on both sides.
    const double largura = objeto.largura - 2 * objeto.recuo;
    const double alturaUtil = objeto.altura - 2 * objeto.recuo;
    item.fonte = objeto.fonte;
    MedidaTexto::Layout layout = m_medida.dispor(conteudo, item.fonte, largura, objeto.quebraLinha);
    // A text that must fit its box is drawn smaller, step by step, down to the smallest size allowed.
    if (!objeto.podeCrescer && objeto.tamanhoMinimo > 0) {
        const auto naoCabe = [&] {
            if (layout.altura() > alturaUtil + 0.01)
                return true;
            return std::any_of(layout.larguras.begin(), layout.larguras.end(), [&](double l) { return l > largura + 0.01; });
        };
        // Stops at the first size that fits or when the next step would go below tamanhoMinimo,
        // whichever comes first. The tolerance of 0.01 mm absorbs rounding in the measured sizes.
        while (naoCabe() && item.fonte.tamanho - kPassoFonte >= objeto.tamanhoMinimo) {
            item.fonte.tamanho -= kPassoFonte;
            layout = m_medida.dispor(conteudo, item.fonte, largura, objeto.quebraLinha);
        }
    }
    if (objeto.podeCrescer) {
        // A growing text never shrinks below its template height.
        item.area.setHeight(std::max(objeto.altura, layout.altura() + 2 * objeto.recuo));
    } else {
        // Lines below the box are left out rather than drawn over the next object.
        while (layout.linhas.size() > 1 && layout.altura() > alturaUtil + 0.01) {
            layout.linhas.removeLast();
            layout.larguras.removeLast();
        }
    }
    item.linhas = layout.linhas;
    item.larguras = layout.larguras;
    item.alturaLinha = layout.alturaLinha;
    item.ascendente = layout.ascendente;
    item.alinhamentoH = objeto.alinhamentoH;
    item.recuo = objeto.recuo;
    item.bordas = objeto.bordas;
    if (!objeto.cor.isEmpty())
        item.cor = QColor(objeto.cor);
}

const MotorRelatorio::TextoObjeto& MotorRelatorio::texto(const ObjetoModelo& objeto)
{
    auto it = m_textos.constFind(&objeto);
    if (it == m_textos.constEnd()) {
        TextoObjeto t;
        t.texto = TextoExpressoes::interpretar(objeto.texto);
        for (const TextoExpressoes::Parte& p : t.texto.partes) {
            // Flags only expression parts; a literal mentioning the name needs no completion.
            t.esperaTotal.append(p.expressao && p.texto.contains(kTotalPaginas));
            t.algumaEsperaTotal = t.algumaEsperaTotal || t.esperaTotal.last();
        }
        it = m_textos.insert(&objeto, t);
    }
    return *it;
}

QImage MotorRelatorio::imagem(const ObjetoModelo& objeto, const QString& arquivo)
{
    // Neither a file nor stored data: an empty image, which hides the object.
    if (arquivo.isEmpty() && objeto.imagem.isEmpty())
        return {};
    // Pictures kept in the template are known by their object; files by their path. A logo that is missing or
    // unreadable leaves its place empty: the document still prints.
    const QString chave = arquivo.isEmpty() ? QStringLiteral("#%1").arg(quintptr(&objeto)) : arquivo;
    auto it = m_imagens.constFind(chave);
    if (it == m_imagens.constEnd())
        it = m_imagens.insert(chave, arquivo.isEmpty() ? QImage::fromData(objeto.imagem) : QImage(arquivo));
    return *it;
}
