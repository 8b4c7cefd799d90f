/*
 * Maps each counted box's code, stripped of blanks and leading zeros, to the order it was counted
 * for, rebuilt from the journal's recent entries and then kept current one entry at a time.
 */
#include "check/DonosDasCaixas.h"

namespace {

// A counted box's code as typed (blanks around it, leading zeros) in the form the scan compares.
QString codigoCanonico(const QString& lido)
{
    QStringView texto = QStringView(lido).trimmed();
    // The size() > 1 test keeps a lone zero, so "000" becomes "0" rather than empty.
    while (texto.size() > 1 && texto.front() == u'0')
        texto = texto.mid(1);
    return texto.toString();
}

} // namespace

void DonosDasCaixas::carregar(const DiarioConferencia& diario)
{
    m_dono.clear();
    diario.percorrerRecentes([this](const DiarioConferencia::Entrada& entrada) { anotar(entrada); });
}

void DonosDasCaixas::anotar(const DiarioConferencia::Entrada& entrada)
{
    if (entrada.evento == QLatin1String(DiarioConferencia::Caixa) && entrada.resultado == QLatin1String("OK")
        && !entrada.pedido.isEmpty())
        m_dono.insert(codigoCanonico(entrada.leitura), entrada.pedido);
    else if (entrada.evento == QLatin1String(DiarioConferencia::Desistencia))
        m_dono.removeIf([&](const QHash<QString, QString>::iterator& it) { return it.value() == entrada.pedido; });
}
