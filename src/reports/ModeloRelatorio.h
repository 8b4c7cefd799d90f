#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

#include <vector>

// A report template in memory. Geometry is in millimetres, from the top left corner of the band (objects) or of
// the sheet (pages); font sizes are in points. Texts hold literal parts and expressions in square brackets:
// "Nº [frxDBDataset1.NUMNOTA]". Expressions are JavaScript evaluated with the report's datasets (by their engine
// names, fields as properties), its variables and functions, and the counters Pagina, TotalPaginas and Linha.

struct FonteModelo {
    QString familia = QStringLiteral("Liberation Sans");
    double tamanho = 8;
    bool negrito = false;
    bool italico = false;
};

enum class TipoObjeto { Texto, Linha, Caixa, Imagem, CodigoBarras };
enum class AlinhamentoH { Esquerda, Centro, Direita };
enum class AlinhamentoV { Topo, Meio, Base };

// Which sides of a text object get a frame line.
enum Borda { SemBorda = 0, BordaEsquerda = 1, BordaTopo = 2, BordaDireita = 4, BordaBase = 8, BordaTodas = 15 };

struct ObjetoModelo {
    TipoObjeto tipo = TipoObjeto::Texto;
    QString nome;
    double x = 0, y = 0, largura = 0, altura = 0;
    // Texto: the text with expressions. Imagem: the picture file (expressions allowed). CodigoBarras: the value.
    QString texto;
    QString visivelSe;              // expression; the object prints only when it is true (empty: always)

    // Texto
    FonteModelo fonte;
    AlinhamentoH alinhamentoH = AlinhamentoH::Esquerda;
    AlinhamentoV alinhamentoV = AlinhamentoV::Topo;
    bool quebraLinha = true;        // wraps at word boundaries within the width
    bool podeCrescer = false;       // grows downwards to show every line (the band grows with it)
    bool esticar = false;           // stretched to the bottom of its band after the band has grown
    double tamanhoMinimo = 0;       // when above 0, a text that does not fit is drawn smaller, down to this size
    int bordas = SemBorda;
    double recuo = 0.4;             // inner margin of the text, all sides
    QString cor;                    // text colour ("#rrggbb"), black when empty

    // Linha, Caixa and borders: line width; Caixa: corner radius and fill colour ("#rrggbb", empty for none).
    double espessura = 0.2;
    double raio = 0;
    QString corFundo;

    QByteArray imagem;              // Imagem: the picture itself, used when no file is named
};

enum class TipoBanda {
    TituloRelatorio,   // once, at the top of the first page
    CabecalhoPagina,   // at the top of every page
    RodapePagina,      // at the bottom of every page (space kept for it while the page fills)
    ResumoRelatorio,   // once, after the last data
    Dados,             // once per row of its dataset (once in all when it names none)
    CabecalhoDados,    // before the first row of its data band; repeated on new pages when asked
    RodapeDados,       // after the last row of its data band
};

struct BandaModelo {
    TipoBanda tipo = TipoBanda::Dados;
    QString nome;
    double altura = 0;
    QString dataset;                 // Dados: engine name of the dataset it runs over
    QString visivelSe;
    bool repetirNaNovaPagina = false; // CabecalhoDados: printed again at the top of each new page
    bool novaPaginaAntes = false;
    std::vector<ObjetoModelo> objetos;
    // Dados: its own header and footer bands and detail data bands, which run once per row of this band.
    std::vector<BandaModelo> subordinadas;
};

// The controls of a dialog page, by kind and name (the sort page of the report module).
struct ControleModelo {
    QString tipo;   // "lista", "botao", "caixaSelecao", "combo"
    QString nome;
};

struct PaginaModelo {
    QString nome;
    bool dialogo = false;            // a dialog page lays nothing out; it only holds controls
    double largura = 210, altura = 297;
    double margemEsquerda = 10, margemTopo = 10, margemDireita = 10, margemBase = 10;
    bool imprimirSeVazio = true;     // false: the page is left out when its data bands have no rows
    std::vector<BandaModelo> bandas;
    std::vector<ControleModelo> controles;
};

struct ModeloRelatorio {
    QString nome;
    QString herdaDe;                 // name of the base template this one inherits from; empty for none
    QString script;                  // JavaScript run before every preparation (functions for the expressions)
    std::vector<PaginaModelo> paginas;

    bool vazio() const { return paginas.empty(); }
    const PaginaModelo* pagina(const QString& nome) const;
};
