/*
 * Registers the check screen's configurable parameters with the screen-parameter editor. A local
 * helper fills a TParametro from its group, name, type, description and allowed values.
 * declararParametrosConferencia then passes the five parameters built this way to
 * declararParametrosTela under kTelaConferencia.
 */
#include "check/ParametrosConferencia.h"

#include "framework/ParametrosTela.h"

namespace {

// For SimNao the allowed values are always S and N, and `valores` is ignored. Other types take
// `valores` as given, which stays empty for a Relatorio parameter.
TParametro parametro(const char* grupo, const char* nome, TParametro::Tipo tipo, const QString& descricao,
                     const QStringList& valores = {})
{
    TParametro p;
    p.Grupo = QLatin1String(grupo);
    p.Nome = QLatin1String(nome);
    p.tipo = tipo;
    p.Descricao = descricao;
    p.ValoresPermitidos = tipo == TParametro::SimNao ? QStringList{QStringLiteral("S"), QStringLiteral("N")} : valores;
    return p;
}

} // namespace

void declararParametrosConferencia()
{
    // The Lista choices are split on '|', so "ETIQUETA/DOCUMENTO" stays one choice. The slash is
    // part of the value, not a separator.
    declararParametrosTela(
        kTelaConferencia,
        {parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", TParametro::Lista,
                   QStringLiteral("Define se será feita a impressão das etiquetas na confirmação do pedido, podendo "
                                  "ainda escolher os documentos a serem impressos"),
                   QStringLiteral("NENHUMA|ETIQUETA|DOCUMENTO|ETIQUETA/DOCUMENTO").split(u'|')),
         parametro("CONF_ITENS_PEDIDO", "CODRELATORIO_A_IMPRIMIR", TParametro::Relatorio,
                   QStringLiteral("Define o código do relatório que será impresso, caso deseje a impressão de documento")),
         parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", TParametro::SimNao,
                   QStringLiteral("Define se será feita a bipagem de embarque de notas fiscais assim que conferir os "
                                  "itens do pedido")),
         parametro("ATU_EMBARQUE_NF", "VALIDAR_NUMERO_PEDIDO_CLIENTE", TParametro::SimNao,
                   QStringLiteral("Ativa a validação do número do pedido do cliente, não permitindo assim bipar o "
                                  "mesmo pedido em notas fiscais diferentes. Necessário quando utilizado com os "
                                  "integradores de marketplace.")),
         parametro("EMISNOTA", "GERAR_DUP_XML_NF_AVISTA", TParametro::SimNao,
                   QStringLiteral("Define se o DANFE mostra o vencimento da duplicata do XML também nas notas à "
                                  "vista (S) ou o texto \"A VISTA\" (N)"))});
}
