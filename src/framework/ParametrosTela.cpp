/*
 * Reads, checks and stores screen parameters, and keeps a catalogue of the parameters each screen
 * declares. A parameter is read with Ler and edited in Valor. It is checked with Invalido, or with
 * Recusa, which also queries REPORTS. Gravar then stores it and logs only real changes.
 */
#include "framework/ParametrosTela.h"

#include "framework/DLog.h"
#include "platform/db/Query.h"
#include "startup/Sistema.h"

#include <QHash>

namespace {

QHash<QString, QList<TParametro>>& catalogo()
{
    // Created on first use and shared by declararParametrosTela and parametrosDaTela.
    static QHash<QString, QList<TParametro>> parametros;
    return parametros;
}

} // namespace

void TParametro::Ler(TSistema& sistema)
{
    Valor = ValorCarregado = sistema.LerParametro(Grupo, Nome);
}

void TParametro::Gravar(TSistema& sistema)
{
    if (Valor != ValorCarregado) {
        TdmLog log(nullptr, sistema.Conexao, sistema.Usuario);
        log.WriteLog(Grupo, QStringLiteral("PARAM"), Nome, ValorCarregado, Valor);
    }
    sistema.GravarParametro(Grupo, Nome, Valor);
    // The stored value becomes the loaded one, so a second Gravar without edits logs nothing.
    ValorCarregado = Valor;
}

QString TParametro::Invalido() const
{
    if (Valor.isEmpty())
        return {};
    bool inteiro = false;
    switch (tipo) {
    case Inteiro:
    case Relatorio:
        // toInt's success flag decides: "12" fits, while "1.5" and "abc" do not.
        Valor.toInt(&inteiro);
        return inteiro ? QString() : QStringLiteral("O parâmetro %1 aceita apenas números inteiros.").arg(Nome);
    case SimNao:
    case Lista:
        return ValoresPermitidos.contains(Valor)
                   ? QString()
                   : QStringLiteral("O parâmetro %1 aceita apenas: %2.").arg(Nome, ValoresPermitidos.join(QStringLiteral(", ")));
    case Texto: break;
    }
    return {};
}

QString TParametro::Recusa(TSistema& sistema) const
{
    // The query is skipped, and Invalido's answer returned, when the value is already invalid, the
    // type is not Relatorio or the value is empty.
    if (const QString invalido = Invalido(); !invalido.isEmpty() || tipo != Relatorio || Valor.isEmpty())
        return invalido;
    Query relatorio(sistema.Conexao);
    relatorio.setSql({QStringLiteral("select DESCRICAO_RP from REPORTS where CODIGO_RP = :COD")});
    relatorio.setParam(QStringLiteral("COD"), Valor.toInt());
    relatorio.open();
    return relatorio.isEmpty()
               ? QStringLiteral("Não existe relatório de código %1 (parâmetro %2).").arg(Valor, Nome)
               : QString();
}

void declararParametrosTela(const QString& tela, const QList<TParametro>& parametros)
{
    // Names are upper-cased so lookups ignore case; a second declaration for the same screen
    // replaces the first.
    catalogo().insert(tela.toUpper(), parametros);
}

QList<TParametro> parametrosDaTela(const QString& tela)
{
    // A screen that declared nothing gives an empty list.
    return catalogo().value(tela.toUpper());
}
