/*
 * Runs a stored report: the template is read from REPORTS and merged with the configured base
 * template when it inherits. It then gets the script variables and the datasets declared by the
 * caller, is sorted as its dpOrdenacao dialog page asks, is laid out by the engine, and is printed
 * or exported. PrepararPaginas is the one path to pages. It records the main dataset's order first
 * and, whether the layout succeeds or fails, gives the datasets back their row and order
 * afterwards. Sort state (mode, stored rows, control lists) lives in members between calls.
 */
#include "reports/TdmFastReport.h"

#include "platform/dataset/RecordSet.h"
#include "platform/db/Query.h"
#include "reports/CongelamentoDono.h"
#include "reports/ERelatorio.h"
#include "reports/FormatoModelo.h"
#include "reports/FuncoesUsuario.h"
#include "reports/HerancaModelo.h"
#include "reports/SaidaRelatorio.h"
#include "startup/Sistema.h"

#include <exception>

namespace {

const QString kGrupo = QStringLiteral("CONFIG_RELATORIOS");
const QString kPaginaOrdenacao = QStringLiteral("dpOrdenacao");
// A chain of base templates deeper than this raises. Every inheriting base loads the same
// configured base again, so a base that inherits reaches this limit.
constexpr int kNiveisDeBase = 8;

// The engine evaluates variable values as expressions: texts go as quoted literals, inner quotes doubled.
QString literal(const QString& texto)
{
    // Example: it's becomes 'it''s'.
    return u'\'' + QString(texto).replace(u'\'', QLatin1String("''")) + u'\'';
}

QString semPasta(const QString& arquivo)
{
    // The later of the last '/' and '\' marks the folder; with neither, -1 keeps the whole name
    // ("C:\rel\a.fr3" gives "a.fr3").
    const qsizetype barra = std::max(arquivo.lastIndexOf(u'/'), arquivo.lastIndexOf(u'\\'));
    return arquivo.mid(barra + 1);
}

} // namespace

const QString TdmFastReport::kDataSetPrincipal = QStringLiteral("frxDBDataset1");

TdmFastReport::TdmFastReport(QObject* owner, TSistema* sistema)
    : QObject(nullptr), m_dono(owner), m_sistema(sistema), m_motor(m_script, m_fontes)
{
    if (m_sistema) {
        FCodEmpresa = m_sistema->CodEmpresa;
        FNomeEmpresa = m_sistema->LerParametro(kGrupo, QStringLiteral("NOME_EMPRESA"));
        FRelatorioBase = m_sistema->LerParametro(kGrupo, QStringLiteral("RELATORIO_BASE"));
        // Flags are set only by the exact value "S"; anything else, empty included, is false.
        FEmailPadrao = m_sistema->LerParametro(kGrupo, QStringLiteral("EMAIL_PADRAO")) == u"S";
        FEmbutirFontesPdf = m_sistema->LerParametro(kGrupo, QStringLiteral("EMBUTIR_FONTES_PDF")) == u"S";
        FAutorizAlteracaoUsuario = m_sistema->LerParametro(kGrupo, QStringLiteral("AUTORIZ_ALTERACAO_USUARIO")) == u"S";
        FQtdeMaxEtiqModoDireto = m_sistema->LerParametroInteiro(QStringLiteral("CONFIG_IMPRESSAO"), QStringLiteral("QTDE_MAX_ETIQ_MODO_DIRETO"));
    }
    if (FRelatorioBase.isEmpty())
        FRelatorioBase = QStringLiteral("RelatorioBase2.fr3");
    for (const FuncaoUsuario& f : funcoesUsuario())
        m_script.registrarFuncao(f.declaracao, [this](const QString& nome, const QVariantList& argumentos) {
            return frxReportUserFunction(nome, argumentos);
        });
}

TdmFastReport::~TdmFastReport() = default;

void TdmFastReport::DefinirDataSetPrincipal(RecordSet* dataset)
{
    DataSetPrincipal = dataset;
    m_fontes.definir(kDataSetPrincipal, dataset);
}

void TdmFastReport::DeclararDataSet(const QString& nome, RecordSet* registros)
{
    m_fontes.definir(nome, registros);
}

void TdmFastReport::DeclararDataSetAninhado(const QString& nome, RecordSet* mestre, const QString& campo)
{
    m_fontes.definirAninhado(nome, mestre, campo);
}

QVariant TdmFastReport::frxReportUserFunction(const QString& nome, const QVariantList& argumentos)
{
    return executarFuncaoUsuario(nome, argumentos);
}

void TdmFastReport::ImprimirRelatorio(int codigo)
{
    if (codigo == 0) {
        TSistema::MensagemErro(QStringLiteral("Código do Relatório não Informado."));
        return;
    }
    CodRelatorio = codigo;
    // Held until the method returns, including when it raises.
    const CongelamentoDono congelamento(m_dono);
    // A failed load that leaves a template in memory prints that template; only a failed load with
    // an empty template raises.
    if (!CarregarRelatorio(m_relatorio, codigo, QString()) && m_relatorio.vazio())
        throw ERelatorio(QStringLiteral("Relatório %1 não encontrado.").arg(codigo));
    // No report list is open in a direct print: the main dataset keeps the order it has.
    FOrdenacaoAtual.clear();
    // With FOrdenacaoAtual empty, the OP mode applies FOrdemAnterior, which PrepararPaginas has
    // just read from the set, so its order is unchanged.
    imprimirNaImpressoraPadrao(PrepararPaginas(), nomeDocumento());
}

bool TdmFastReport::CarregarRelatorio(ModeloRelatorio& relatorio, int codigo, const QString& arquivo)
{
    // Without a system object nothing is read and `relatorio` is left as it was.
    if (!m_sistema)
        return false;
    Query sqlReport(m_sistema->Conexao);
    // A positive code selects by CODIGO_RP; zero or less looks up the file name without its
    // folder.
    if (codigo > 0) {
        sqlReport.setSql({QStringLiteral("select ARQUIVO_RP, ORDEM_RP from REPORTS"), QStringLiteral("where CODIGO_RP=:CODIGO")});
        sqlReport.setParam(QStringLiteral("CODIGO"), codigo);
    } else {
        sqlReport.setSql({QStringLiteral("select ARQUIVO_RP, ORDEM_RP from REPORTS"), QStringLiteral("where NOMEARQUIVO_RP=:NOME")});
        sqlReport.setParam(QStringLiteral("NOME"), semPasta(arquivo));
    }
    sqlReport.open();
    if (sqlReport.isEmpty())
        return false;
    const QByteArray documento = sqlReport.value(QStringLiteral("ARQUIVO_RP")).toByteArray();
    const QString ordem = sqlReport.value(QStringLiteral("ORDEM_RP")).toString();
    relatorio = lerComBase(documento, 0);
    // ORDEM_RP becomes the main dataset's stored order only when loading into the module's own
    // template.
    if (&relatorio == &m_relatorio)
        FOrdemRelatorio = ordem;
    return true;
}

ModeloRelatorio TdmFastReport::lerComBase(const QByteArray& documento, int profundidade)
{
    ModeloRelatorio modelo = lerModelo(documento);
    if (modelo.herdaDe.isEmpty())
        return modelo;
    // Every inheriting template gets the configured base template, whatever name it was saved with.
    if (profundidade >= kNiveisDeBase)
        throw ERelatorio(QStringLiteral("O relatório base \"%1\" herda de si mesmo.").arg(FRelatorioBase));
    ModeloRelatorio base;
    Query sqlBase(m_sistema->Conexao);
    sqlBase.setSql({QStringLiteral("select ARQUIVO_RP, ORDEM_RP from REPORTS"), QStringLiteral("where NOMEARQUIVO_RP=:NOME")});
    sqlBase.setParam(QStringLiteral("NOME"), semPasta(FRelatorioBase));
    sqlBase.open();
    if (sqlBase.isEmpty())
        throw ERelatorio(QStringLiteral("Relatório base \"%1\" não encontrado.").arg(FRelatorioBase));
    // The base is read by the same rule, one level deeper, before being combined with the template
    // that inherits it.
    base = lerComBase(sqlBase.value(QStringLiteral("ARQUIVO_RP")).toByteArray(), profundidade + 1);
    return combinarComBase(base, modelo);
}

void TdmFastReport::CarregarModelo(const ModeloRelatorio& modelo)
{
    // A template given directly has no stored ORDEM_RP, so any order kept from an earlier load is
    // dropped.
    m_relatorio = modelo;
    FOrdemRelatorio.clear();
}

void TdmFastReport::definirVariaveis()
{
    m_script.definirVariavel(QStringLiteral("TITULO_RELATORIO"), literal(TituloRelatorio));
    m_script.definirVariavel(QStringLiteral("NOME_EMPRESA"), literal(FNomeEmpresa));
    m_script.definirVariavel(QStringLiteral("COD_EMPRESA"), literal(FCodEmpresa));
    m_script.definirVariavel(QStringLiteral("CODIGO_RELATORIO"), QString::number(CodRelatorio));
    // Owner expressions are set last and as given, not quoted, so they are evaluated as
    // expressions.
    for (auto it = m_variaveisDoDono.cbegin(); it != m_variaveisDoDono.cend(); ++it)
        m_script.definirVariavel(it.key(), it.value());
}

void TdmFastReport::DefinirVariavel(const QString& nome, const QString& expressao)
{
    // Kept across runs: definirVariaveis applies them on every preparation, and a repeated name
    // keeps the latest expression.
    m_variaveisDoDono.insert(nome, expressao);
}

void TdmFastReport::PrepararRelatorio()
{
    definirVariaveis();
    const PaginaModelo* ordenacao = m_relatorio.pagina(kPaginaOrdenacao);
    // There are three modes: SO with no dialog page dpOrdenacao, TD when that dialog holds a
    // cbListaDB control, and OP otherwise.
    if (!ordenacao || !ordenacao->dialogo) {
        FModoOrdenacao = QStringLiteral("SO");
        return;
    }
    const bool temLista = std::any_of(ordenacao->controles.begin(), ordenacao->controles.end(),
                                      [](const ControleModelo& c) { return c.nome == u"cbListaDB"; });
    FModoOrdenacao = temLista ? QStringLiteral("TD") : QStringLiteral("OP");
    if (FModoOrdenacao == u"TD") {
        prepararOrdenacaoTD();
        return;
    }
    if (!DataSetPrincipal)
        return;
    // The user's chosen order wins; otherwise the set keeps the order it had before this run.
    const QString especificacao = FOrdenacaoAtual.isEmpty() ? FOrdemAnterior : FOrdenacaoAtual;
    aplicarOrdenacao(*DataSetPrincipal, m_fontes, kDataSetPrincipal, especificacao);
}

// Stored rows are reloaded for a new report code or any run outside the designer. The control
// lists are rebuilt, each listed set gets its stored or starting order, and the first set is
// shown.
void TdmFastReport::prepararOrdenacaoTD()
{
    // In the designer the rows re-sorted from its preview are kept until they are saved.
    if (!ModoProjeto || m_ordenacoesDe != CodRelatorio)
        m_ordenacoes = m_sistema ? carregarOrdenacoes(*m_sistema->Conexao, CodRelatorio) : QMap<QString, LinhaOrdenacao>();
    m_ordenacoesDe = CodRelatorio;
    m_controles = ControlesOrdenacao();
    // The main dataset comes first, then each other declared set that is not nested and has a
    // record set, skipping any name equal to the main one ignoring case.
    if (DataSetPrincipal)
        m_controles.cbListaDB << kDataSetPrincipal;
    for (const QString& nome : m_fontes.nomes())
        if (nome.compare(kDataSetPrincipal, Qt::CaseInsensitive) != 0 && !m_fontes.mestre(nome) && m_fontes.registros(nome))
            m_controles.cbListaDB << nome;

    for (const QString& nome : m_controles.cbListaDB) {
        const RecordSet* registros = m_fontes.registros(nome);
        auto it = m_ordenacoes.find(nome);
        if (it == m_ordenacoes.end()) {
            LinhaOrdenacao nova;
            nova.codReports = CodRelatorio;
            nova.frxUserName = nome;
            // A set with no stored row starts from ORDEM_RP for the main set when there is one,
            // and otherwise from its present index.
            nova.ordenacao = nome == kDataSetPrincipal && !FOrdemRelatorio.isEmpty() ? FOrdemRelatorio
                                                                                      : registros->indexFieldNames();
            it = m_ordenacoes.insert(nome, nova);
        }
        // Recorded on every run, so restaurarDados puts back the order the set had just before
        // this layout.
        it->ordemOrig = registros->indexFieldNames();
    }
    if (m_controles.cbListaDB.isEmpty())
        return;
    for (const QString& nome : m_controles.cbListaDB)
        aplicarOrdenacaoTD(nome, m_ordenacoes[nome].ordenacao);
    SelecionarDataSetOrdenacao(m_controles.cbListaDB.first());
}

bool TdmFastReport::aplicarOrdenacaoTD(const QString& nome, const QString& especificacao)
{
    RecordSet* registros = m_fontes.registros(nome);
    try {
        aplicarOrdenacao(*registros, m_fontes, nome, especificacao);
        return true;
    } catch (const std::exception&) {
        // aplicarOrdenacao has already cleared the index; the stored specification is cleared too,
        // so the bad one is not applied again from memory.
        TSistema::MensagemErro(QStringLiteral("Erro ao ordernar os campos \"%1\" do \"%2\".").arg(especificacao, nome));
        m_ordenacoes[nome].ordenacao.clear();
        registros->setIndexFieldNames(QString());
        m_fontes.definirDecrescente(nome, false);
        return false;
    }
}

void TdmFastReport::SelecionarDataSetOrdenacao(const QString& nome)
{
    const RecordSet* registros = m_fontes.registros(nome);
    if (!registros)
        return;
    // A name with no row reads as an empty specification: nothing selected, ascending.
    const EspecificacaoOrdenacao e = EspecificacaoOrdenacao::ler(m_ordenacoes.value(nome).ordenacao);
    m_controles.datasetAtual = nome;
    m_controles.listSelec = e.listaCampos();
    m_controles.cbOrdenarDecrescente = e.decrescente;
    m_controles.listDisp.clear();
    // Nested dataset fields are never offered, and a field already chosen is left out whatever its
    // case.
    for (const FieldDef& campo : registros->fieldDefs())
        if (campo.type != FieldType::DataSet && !m_controles.listSelec.contains(campo.name, Qt::CaseInsensitive))
            m_controles.listDisp << campo.name;
}

void TdmFastReport::restaurarDados()
{
    // Datasets the report left at their end go back to their first row.
    for (const QString& nome : m_fontes.nomes()) {
        RecordSet* registros = m_fontes.registros(nome);
        // Only an active, non-empty set left past its end is moved; a set stopped midway stays
        // where it is.
        if (registros && registros->isActive() && !registros->isEmpty() && registros->eof())
            registros->first();
    }
    if (FModoOrdenacao == u"TD") {
        // Rows whose dataset is not declared are skipped.
        for (const LinhaOrdenacao& linha : std::as_const(m_ordenacoes)) {
            RecordSet* registros = m_fontes.registros(linha.frxUserName);
            if (!registros)
                continue;
            try {
                registros->setIndexFieldNames(linha.ordemOrig);
            } catch (const std::exception&) {
                // The original order is given back where it can be; a failure here changes nothing printed.
            }
            m_fontes.definirDecrescente(linha.frxUserName, false);
        }
    } else if (FModoOrdenacao == u"OP" && DataSetPrincipal) {
        DataSetPrincipal->setIndexFieldNames(FOrdemAnterior);
        m_fontes.definirDecrescente(kDataSetPrincipal, false);
    }
}

RelatorioPreparado TdmFastReport::PrepararPaginas()
{
    // Read before anything changes it, for the OP mode and for restaurarDados.
    FOrdemAnterior = DataSetPrincipal ? DataSetPrincipal->indexFieldNames() : QString();
    m_script.reiniciar();
    try {
        PrepararRelatorio();
        RelatorioPreparado paginas = m_motor.preparar(m_relatorio);
        // The sets are restored before returning, so the caller gets them back in their previous
        // order.
        restaurarDados();
        return paginas;
    } catch (const ERelatorio& e) {
        restaurarDados();
        const QString nome = m_relatorio.nome.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(m_relatorio.nome);
        // Example: code 12 with template "Vendas" gives "Relatório 12 "Vendas": " followed by the
        // engine's message; an unnamed template gives "Relatório 12: ...".
        throw ERelatorio(QStringLiteral("Relatório %1%2: %3").arg(CodRelatorio).arg(nome, e.message()));
    } catch (...) {
        restaurarDados();
        // Any other error is rethrown unchanged after the same restore.
        throw;
    }
}

void TdmFastReport::ExportarPdf(const QString& arquivo)
{
    exportarPdf(PrepararPaginas(), arquivo, nomeDocumento(), FEmbutirFontesPdf);
}

QString TdmFastReport::nomeDocumento() const
{
    const QString nome = m_relatorio.nome.isEmpty() ? QStringLiteral("Relatório %1").arg(CodRelatorio) : m_relatorio.nome;
    // Example: no name, code 12 and title Vendas give "Relatório 12 - Vendas".
    return TituloRelatorio.isEmpty() ? nome : nome + QStringLiteral(" - ") + TituloRelatorio;
}
