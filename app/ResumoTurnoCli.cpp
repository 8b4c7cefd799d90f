/*
 * Builds each workstation's shift summary for one day from the scan journals and prints it as
 * text. The summaries are computed from the default journal folder and its reserve folder. Each
 * one's warnings go to `err` and its figures to `out`.
 */
#include "ResumoTurnoCli.h"

#include "check/DiarioConferencia.h"
#include "check/ResumoTurno.h"

#include <QLocale>
#include <QTextStream>

int resumoTurnoMain(const QString& data, QTextStream& out, QTextStream& err)
{
    // An empty argument always means today; otherwise ISO comes first and dd/MM/yyyy second, so
    // "2026-03-05" and "05/03/2026" name the same day.
    QDate dia = data.isEmpty() ? QDate::currentDate() : QDate::fromString(data, Qt::ISODate);
    if (!dia.isValid())
        dia = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid()) {
        err << "Data inválida: " << data << " (use aaaa-mm-dd ou dd/mm/aaaa)\n";
        return 2;
    }
    const QString pasta = DiarioConferencia::pastaPadrao();
    const QList<ResumoEstacao> resumos = resumirTurno(pasta, DiarioConferencia::pastaReservaPadrao(), dia);
    // No journal for the day is exit code 1, distinct from a bad date (2).
    if (resumos.isEmpty()) {
        err << "Nenhum diário de conferência em " << pasta << " para " << dia.toString(QStringLiteral("dd/MM/yyyy")) << '\n';
        return 1;
    }
    // Brazilian formatting writes decimals with a comma: 12.5 orders per hour prints as "12,5".
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const ResumoEstacao& r : resumos) {
        // A station with a warning is still printed; the warning only goes to `err`.
        if (!r.aviso.isEmpty())
            err << r.aviso << '\n';
        // The total adds up every reason's count, so {a: 2, b: 3} prints 5 and then each reason on
        // its own line.
        int recusas = 0;
        for (int n : r.recusas)
            recusas += n;
        out << "Estação " << r.estacao << " - " << dia.toString(QStringLiteral("dd/MM/yyyy")) << '\n'
            << "  Pedidos conferidos: " << r.pedidos << '\n'
            << "  Volumes: " << r.volumes << '\n'
            << "  Pedidos por hora: "
            << (r.pedidosPorHora ? brasil.toString(*r.pedidosPorHora, 'f', 1) : QStringLiteral("-")) << '\n'
            << "  Recusas: " << recusas << '\n';
        for (auto it = r.recusas.cbegin(); it != r.recusas.cend(); ++it)
            out << "    " << it.key() << ": " << it.value() << '\n';
        out << "  Mediana por pedido: "
            << (r.medianaSegundos ? brasil.toString(*r.medianaSegundos, 'f', 1) + QStringLiteral(" s") : QStringLiteral("-"))
            << '\n'
            << "  Maior intervalo: " << brasil.toString(r.maiorIntervaloSegundos, 'f', 1) << " s\n";
    }
    return 0;
}
