/*
 * Updates the owed-print list from one journal entry: a stamp records which prints an order will
 * owe, and a successful completion turns them into unsent entries. A send or a failed print
 * replaces the entry for that step, while a successful print or a dismissal removes it. Each order
 * and step holds at most one entry, since anotar drops the old one before appending.
 */
#include "check/ImpressoesPendentes.h"

void ImpressoesPendentes::entrada(const DiarioConferencia::Entrada& e)
{
    if (e.evento == QLatin1String(DiarioConferencia::Carimbo)) {
        // A later stamp for the same order replaces the earlier list.
        m_devidas.insert(e.pedido, e.resultado.split(u'/', Qt::SkipEmptyParts));
    } else if (e.evento == QLatin1String(DiarioConferencia::Conclusao)) {
        // take drops the announced list even when the completion failed, so a failed completion
        // leaves nothing owed.
        const QStringList devidas = m_devidas.take(e.pedido);
        if (e.resultado == QLatin1String("OK"))
            for (const QString& passo : devidas)
                anotar(e, passo, Situacao::NaoEnviada);
    } else if (e.evento == QLatin1String(DiarioConferencia::Envio)) {
        anotar(e, e.resultado, Situacao::Enviada);
    } else if (e.evento == QLatin1String(DiarioConferencia::Impressao)
               || e.evento == QLatin1String(DiarioConferencia::Reimpressao)) {
        // The reprint's name of the document (DANFE) is the completion's DOCUMENTO.
        const QString passo = e.resultado == QLatin1String("DANFE") ? QStringLiteral("DOCUMENTO") : e.resultado;
        if (!e.mensagem.isEmpty()) {
            anotar(e, passo, Situacao::Falhou, e.mensagem);
        } else {
            retirar(e.pedido, passo);
            if (e.evento == QLatin1String(DiarioConferencia::Reimpressao))
                m_reimpressas.insert(chave(e.pedido, passo));
        }
    } else if (e.evento == QLatin1String(DiarioConferencia::Dispensa)) {
        retirar(e.pedido, e.resultado);
    }
}

void ImpressoesPendentes::retirar(const QString& pedido, const QString& passo)
{
    m_pendentes.removeIf([&](const Pendente& p) { return p.pedido == pedido && p.passo == passo; });
}

void ImpressoesPendentes::anotar(const DiarioConferencia::Entrada& e, const QString& passo, Situacao situacao,
                                 const QString& erro)
{
    retirar(e.pedido, passo);
    m_pendentes.append({e.pedido, passo, situacao, erro, e.tempo});
}
