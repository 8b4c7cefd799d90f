/*
 * Offers template scripts a fixed set of functions: a static list of declarations and descriptions
 * for registering them, and one dispatcher that matches the upper-case name, converts the
 * arguments to numbers, dates or texts and calls the shared routines. Missing arguments, unknown
 * names and unreadable amounts raise ERelatorio.
 */
#include "reports/FuncoesUsuario.h"

#include "reports/ERelatorio.h"
#include "routines/CgcCpf.h"
#include "routines/Datas.h"
#include "routines/ValorPorExtenso.h"

#include <QDateTime>

namespace {

// Non-text values convert directly. "1.234,56" loses its points to "1234,56", the comma becomes a
// point, and the result is 1234.56; "1.5", having no comma, stays 1.5.
double numeroDe(const QVariant& valor)
{
    if (valor.typeId() != QMetaType::QString)
        return valor.toDouble();
    QString texto = valor.toString().trimmed();
    // A text written for print has the workstation's separators: point for thousands, comma for decimals.
    if (texto.contains(u','))
        texto = texto.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    if (!ok && !texto.isEmpty())
        throw ERelatorio(QStringLiteral("\"%1\" não é um valor.").arg(valor.toString()));
    return numero;
}

QDate dataDe(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QString)
        return QDate::fromString(valor.toString().trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate();
    // Other values are read as date-times and taken in local time before the date is cut out.
    return valor.toDateTime().toLocalTime().date();
}

const QVariant& argumento(const QString& nome, const QVariantList& argumentos, int i)
{
    // i counts from zero, hence the i + 1 in the message; extra arguments are never rejected.
    if (i >= argumentos.size())
        throw ERelatorio(QStringLiteral("A função %1 precisa de %2 argumento(s).").arg(nome).arg(i + 1));
    return argumentos[i];
}

} // namespace

const QString& categoriaFuncoesUsuario()
{
    static const QString categoria = QStringLiteral("Vek - Funções");
    return categoria;
}

const QVector<FuncaoUsuario>& funcoesUsuario()
{
    static const QVector<FuncaoUsuario> funcoes = {
        {QStringLiteral("function ExtensoMoeda(xValor: Currency): string"), QStringLiteral("Valor por Extenso - Moeda")},
        {QStringLiteral("function Extenso(xValor: Currency): string"), QStringLiteral("Valor por Extenso")},
        {QStringLiteral("function RemoveCaracterString(xValor, xCaracter: String): string"),
         QStringLiteral("Remove caractere de String")},
        {QStringLiteral("function SubstituiCaracterString(xValor, xCaracter, xSubstituto: String): string"),
         QStringLiteral("Substitui um caractere por outro caractere dentro da String")},
        {QStringLiteral("function ProximoDiaUtil(xData: Date): Date"),
         QStringLiteral("Retorna o próximo dia útil da data informada")},
        {QStringLiteral("function FormatarCpfCnpj(xCpfCnpj: String): string"), QStringLiteral("Formatar CPF/CNPJ")},
    };
    return funcoes;
}

QVariant executarFuncaoUsuario(const QString& nome, const QVariantList& argumentos)
{
    // Arguments are fetched only when a branch uses them, so each function checks only the count
    // it needs.
    const auto arg = [&](int i) -> const QVariant& { return argumento(nome, argumentos, i); };
    if (nome == u"EXTENSOMOEDA")
        return ValorPorExtenso(QStringLiteral("M"), numeroDe(arg(0)));
    if (nome == u"EXTENSO")
        return ValorPorExtenso(QString(), numeroDe(arg(0)));
    if (nome == u"REMOVECARACTERSTRING") {
        const QString caractere = arg(1).toString();
        // An empty pattern returns the text unchanged instead of going through remove.
        return caractere.isEmpty() ? arg(0).toString() : arg(0).toString().remove(caractere, Qt::CaseSensitive);
    }
    if (nome == u"SUBSTITUICARACTERSTRING") {
        const QString caractere = arg(1).toString();
        return caractere.isEmpty() ? arg(0).toString()
                                   : arg(0).toString().replace(caractere, arg(2).toString(), Qt::CaseSensitive);
    }
    if (nome == u"PROXIMODIAUTIL") {
        const QDate data = dataDe(arg(0));
        // An unreadable date gives a null result rather than an error.
        return data.isValid() ? QVariant(proximoDiaUtil(data).startOfDay()) : QVariant();
    }
    if (nome == u"FORMATARCPFCNPJ")
        return formataCGCCPF(arg(0).toString());
    // Names are compared exactly, so one not in upper case lands here.
    throw ERelatorio(QStringLiteral("Função de relatório desconhecida: %1.").arg(nome));
}
