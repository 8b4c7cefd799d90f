/*
 * Holds a fixed set of settings read from an ini file, each kept as a section, a key and a typed
 * value. A table gives every setting's section, key, type and text default. ler walks that table
 * in order and converts each entry through lerValor. It then turns the two day-interval entries
 * into integers unless they still hold their marker. valor looks a setting up by a linear search
 * of the list and returns an empty QVariant for an unknown name or before ler has run.
 */
#include "startup/ConfiguracoesGuardadas.h"

#include "platform/ini/IniFile.h"

namespace {

// How an entry is read: Inteiro and Decimal use the ini's own conversions, InteiroEstrito reads
// text and converts it with inteiroEstrito, and Secao reads every value of a section, its key left
// empty.
enum class Tipo { Texto, Inteiro, Decimal, SimNao, InteiroEstrito, Secao };

struct Definicao
{
    const char* secao;
    const char* chave;
    Tipo tipo;
    // Kept as text for every type; lerValor converts it to the type's default, so "25" becomes 25
    // and "0" becomes 0.0 for a Decimal.
    const char* padrao;
};

// In reading order. "Dias" and "DiasDeAte" are converted apart, at the very end.
const Definicao kDefinicoes[] = {
    {"OBS", "Linhas", Tipo::InteiroEstrito, "0"},
    {"OBS", "CaracteresLinha", Tipo::InteiroEstrito, "0"},
    {"MovtoLancto", "ForCli", Tipo::Texto, "ERRO"},
    {"Lancamento", "Add", Tipo::Texto, "ADDERRO"},
    {"Lancamento", "AddRec", Tipo::Texto, "ADDERRO"},
    {"Intervalo Dias Dup", "Dias", Tipo::Texto, "INTERRO"},
    {"Intervalo Dias Dup", "DiasDeAte", Tipo::Texto, "INTERRO"},
    {"Intervalo Dias Dup", "DtBaseProrr", Tipo::Inteiro, "0"},
    {"QuitacaoDup", "Juros", Tipo::Texto, "S"},
    {"QuitacaoDup", "Desconto", Tipo::Texto, "S"},
    {"QuitacaoDup", "Despesa", Tipo::Texto, "S"},
    {"TamanhoGrade", "Tamanho", Tipo::Inteiro, "25"},
    {"Diferenca", "Maxima", Tipo::Decimal, "0"},
    {"Grade", "ComGrade", Tipo::Texto, "S"},
    {"CabecPad", "TituloRel", Tipo::Texto, " "},
    {"FilialPadrao", "FilialPad", Tipo::Texto, ""},
    {"FilialPadrao", "FilialPad2", Tipo::Texto, ""},
    {"FilialPadrao", "FilialPad3", Tipo::Texto, ""},
    {"FilialPadrao", "FilialPad4", Tipo::Texto, ""},
    {"AvisoDeb", "Situacao", Tipo::Texto, "00"},
    {"AvisoDeb", "DiasLimite", Tipo::Inteiro, "0"},
    {"AvisoDeb", "QuitarDups", Tipo::SimNao, "S"},
    {"AvisoDeb", "Carteira", Tipo::Texto, "C"},
    {"AvisoDeb", "SitQ", Tipo::Texto, "10"},
    {"GradePedVend", "Grade", Tipo::Texto, "S"},
    {"GrupoSolado", "GrupoSd", Tipo::Texto, "08"},
    {"GrupoSalto", "Salto", Tipo::Texto, "09"},
    {"UsaGradePad", "Gradepad", Tipo::Texto, ""},
    {"DirRelato", "Pasta", Tipo::Texto, "C:\\Temp"},
    {"Estoque", "Negativo", Tipo::Texto, "N"},
    {"PADRONIZACAO", "CODAUTOINC", Tipo::SimNao, "S"},
    {"BancoNota", "Banco", Tipo::Texto, ""},
    {"BancoNota", "Sit", Tipo::Texto, ""},
    {"NotaEntrada", "Situacao", Tipo::Texto, ""},
    {"NotaEntrada", "TIPO_DOCTO", Tipo::Texto, ""},
    {"NotaEntrada", "Diferenca", Tipo::Decimal, "0"},
    {"SerieNota", "Serie", Tipo::Texto, "1"},
    {"PEDVENDA", "NUM_AUTOMATICO", Tipo::SimNao, "S"},
    {"PEDVENDA", "CADPRODFORADELINHA", Tipo::Texto, "N"},
    {"GERAL", "EXIBE_FOTO", Tipo::SimNao, "S"},
    {"AtualizaProducao", "TipodeAtualizacao", Tipo::Inteiro, "2"},
    {"AtualizaProducao", "ObrigatorioSetorAnterior", Tipo::Texto, "S"},
    {"QtdeMAXPadroniz", "NPadroniz", Tipo::Inteiro, "6"},
    {"QtdeMPFprod", "Nlinhas", Tipo::Inteiro, "30"},
    {"QtdeMPFprod", "Ncolunas", Tipo::Inteiro, "2"},
    {"RelatorioKSL", "Duplicatas", Tipo::Texto, ""},
    {"RelatorioKSL", "FichaProd", Tipo::Texto, ""},
    {"RelatorioKSL", "FichaAux", Tipo::Texto, ""},
    {"RelatorioKSL", "FichaComp", Tipo::Texto, ""},
    {"RelatorioKSL", "RotuloCaixa", Tipo::Texto, ""},
    {"RelatorioKSL", "EtiqAvulsa", Tipo::Texto, ""},
    {"RelatorioKSL", "EtiqColetiva", Tipo::Texto, ""},
    {"RelatorioKSL", "EtiqIndiv", Tipo::Texto, ""},
    {"RelatorioKSL", "Rconserto", Tipo::Texto, ""},
    {"RelatorioKSL", "FichaTecnica", Tipo::Texto, ""},
    {"RelatorioKSL", "Etiquetas", Tipo::Texto, ""},
    {"RelatorioKSL", "NotaFiscal", Tipo::Texto, ""},
    {"RelatorioKSL", "Orcamento", Tipo::Texto, ""},
    {"RelatorioKSL", "RankVendas", Tipo::Texto, ""},
    {"RelatorioKSL", "RankVLinha", Tipo::Texto, ""},
    {"RelatorioKSL", "MalaDireta", Tipo::Texto, ""},
    {"RelatorioKSL", "PastaFotos", Tipo::Texto, ""},
    {"EmissNota", "NumLinhas", Tipo::Inteiro, "3"},
    {"EmissNota", "TamLinha", Tipo::Inteiro, "30"},
    {"EmissNota", "NumLinhasExt", Tipo::Inteiro, "5"},
    {"EmissNota", "TamLinhaExt", Tipo::Inteiro, "100"},
    {"EmissNota", "NumDups", Tipo::Inteiro, "3"},
    {"EmissNota", "ImprimirDireto", Tipo::Texto, ""},
    {"DescrProdNF", "Descr", Tipo::Texto, ""},
    {"DirEmissNota", "Emitidas", Tipo::Texto, ""},
    {"DirEmissNota", "Salvas", Tipo::Texto, ""},
    {"DirEmissNota", "Orcamento", Tipo::Texto, ""},
    {"UsarSubFicha", "TemSubFicha", Tipo::Texto, "S"},
    {"PastaContabil", "PastaCont", Tipo::Texto, " "},
    {"PedAutoriz", "AutorizPed", Tipo::Texto, " "},
    {"TipoPvNF", "TipoPV", Tipo::Texto, ""},
    {"TipoPvNF", "PercAbat", Tipo::Decimal, "0"},
    {"GradeFichaProd", "GradeProd", Tipo::Texto, ""},
    {"CadCores", "CodAuto", Tipo::Texto, "N"},
    {"FichaAuxiliar", "MudaPagina", Tipo::Texto, "S"},
    {"PROD_ESTOQUE", "FILIAL", Tipo::Inteiro, "100"},
    {"MPCorOuCor", "RelBarras", Tipo::Inteiro, "1"},
    {"MPCorOuCor", "EtiqIndiv", Tipo::Inteiro, "1"},
    {"PathFigura", "pathF", Tipo::Texto, ""},
    {"TiposNSai", "", Tipo::Secao, ""},
    {"BloqueioCliente", "", Tipo::Secao, ""},
    {"SituacaoItemPedidoVenda", "", Tipo::Secao, ""},
};

QVariant lerValor(const IniFile& ini, const Definicao& d)
{
    // The table holds 8-bit literals, read as Latin-1 into QString.
    const QString secao = QString::fromLatin1(d.secao);
    const QString chave = QString::fromLatin1(d.chave);
    const QString padrao = QString::fromLatin1(d.padrao);
    switch (d.tipo) {
    case Tipo::Texto: return ini.readString(secao, chave, padrao);
    case Tipo::Inteiro: return ini.readInteger(secao, chave, padrao.toInt());
    case Tipo::Decimal: return ini.readFloat(secao, chave, padrao.toDouble());
    // readYesNo takes the default as text, "S" in every SimNao entry.
    case Tipo::SimNao: return ini.readYesNo(secao, chave, padrao);
    // The default goes through the same conversion as a value found in the file.
    case Tipo::InteiroEstrito: return inteiroEstrito(ini.readString(secao, chave, padrao));
    case Tipo::Secao: return ini.readSectionValues(secao);
    }
    // Reached only for a value outside the enumeration; the empty QVariant it returns is then
    // stored as the setting's value.
    return {};
}

} // namespace

// Entries are appended in table order, one per definition. The later pass matches "Dias" and
// "DiasDeAte", since DtBaseProrr does not start with "Dias". A file value literally equal to
// INTERRO is kept as text, just like an absent one.
void ConfiguracoesGuardadas::ler(const IniFile& ini)
{
    // Cleared first, so a second read replaces the values. Otherwise it would add a second copy
    // that valor, which stops at the first match, would never see.
    m_valores.clear();
    for (const Definicao& d : kDefinicoes)
        m_valores.append({QString::fromLatin1(d.secao), QString::fromLatin1(d.chave), lerValor(ini, d)});
    // The interval settings keep their marker text when absent, otherwise they must be integers.
    for (ConfiguracaoGuardada& c : m_valores)
        if (c.secao == QLatin1String("Intervalo Dias Dup") && c.chave.startsWith(QLatin1String("Dias"))
            && c.valor.toString() != QLatin1String("INTERRO"))
            c.valor = inteiroEstrito(c.valor.toString());
}

// Both names must match exactly, with case. A whole-section entry is found with an empty key, as
// in valor("TiposNSai", "").
QVariant ConfiguracoesGuardadas::valor(const QString& secao, const QString& chave) const
{
    for (const ConfiguracaoGuardada& c : m_valores)
        if (c.secao == secao && c.chave == chave)
            return c.valor;
    return {};
}
