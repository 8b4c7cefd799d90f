// Reading the scan journal from the start: one read of what LeituraDia reads as it grows.
#include "check/DiarioConferencia.h"
#include "check/GravacaoDiario.h"
#include "check/LeituraDia.h"

#include <QFile>

namespace {

// The shape that lerCarimbo's kModelo mirrors character for character. If one is changed without
// the other, every stamp textoCarimbo writes reads back as invalid.
const QString kFormatoTempo = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// Each entry straight to the caller's function.
struct Repasse
{
    // Holds a pointer to the caller's function, not a copy, so a Repasse must not outlive that
    // function. In percorrerDia it lives only for the single ler call.
    const std::function<void(const DiarioConferencia::Entrada&)>* destino;
    void entrada(const DiarioConferencia::Entrada& e) const { (*destino)(e); }
};

} // namespace

// An entry's time as the writer puts it (kFormatoTempo), invalid for anything else. By hand: QDateTime::fromString
// builds a parser for every call, and a start reads every entry of two days.
QDateTime DiarioConferencia::lerCarimbo(QStringView texto)
{
    // Each '0' accepts one digit, and any other character must match exactly and moves on to the
    // next number. The six separators split the 23 characters into seven fields: year, month, day,
    // hour, minute, second and milliseconds.
    static constexpr char kModelo[] = "0000-00-00T00:00:00.000";
    if (texto.size() != qsizetype(sizeof kModelo - 1))
        return QDateTime();
    int numeros[7] = {};
    int campo = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (kModelo[i] != '0') {
            if (c != char16_t(kModelo[i]))
                return QDateTime();
            ++campo;
        } else if (c >= u'0' && c <= u'9') {
            // Digits build the field in base 10, so "042" in the last field gives 42 milliseconds.
            numeros[campo] = numeros[campo] * 10 + (c - u'0');
        } else {
            return QDateTime();
        }
    }
    // QDate and QTime reject out-of-range parts such as month 13 or minute 60. A stamp of the
    // right shape but an impossible value also comes back invalid, and a valid one is built in
    // local time.
    const QDate dia(numeros[0], numeros[1], numeros[2]);
    const QTime hora(numeros[3], numeros[4], numeros[5], numeros[6]);
    return dia.isValid() && hora.isValid() ? QDateTime(dia, hora) : QDateTime();
}

QString DiarioConferencia::textoCarimbo(const QDateTime& carimbo) { return carimbo.toString(kFormatoTempo); }

bool DiarioConferencia::comLeitura(const QString& evento)
{
    // True only for these three event names.
    return evento == QLatin1String(Pedido) || evento == QLatin1String(Caixa) || evento == QLatin1String(Desistencia);
}

// One read from the start of the file. avancar gives every whole line, and concluir then treats
// any bytes after the last line end as a cut and hands over the pending entry. The Ignorado counts
// what the reader could not parse.
DiarioConferencia::Ignorado DiarioConferencia::percorrer(const QString& arquivo,
                                                         const std::function<void(const Entrada&)>& entrada)
{
    GravacaoDiario::aguardarTodas();   // this process's last entries are read too
    LeituraIncremental leitura(arquivo);
    leitura.avancar(entrada);
    leitura.concluir(entrada);
    return leitura.ignorado();
}

DiarioConferencia::Ignorado DiarioConferencia::percorrerDia(const QString& arquivo, const QString& reserva,
                                                            const std::function<void(const Entrada&)>& entrada)
{
    GravacaoDiario::aguardarTodas();
    Ignorado ignorado;
    // The same flush as in percorrer, then LeituraDia reads the journal together with its reserve
    // copy, and Repasse forwards each entry unchanged.
    LeituraDia<Repasse>(arquivo, reserva, Repasse{&entrada}).ler(ignorado);
    return ignorado;
}

bool DiarioConferencia::reservaIncerta(const QString& reserva)
{
    QFile f(reserva);
    const QByteArray marca(marcaReservaIncerta);
    // False when the file is missing, cannot be opened, or starts with anything other than the
    // whole marker, a shorter file included.
    return f.open(QIODevice::ReadOnly) && f.read(marca.size()) == marca;
}

QList<DiarioConferencia::Entrada> DiarioConferencia::ler(const QString& arquivo)
{
    QList<Entrada> entradas;
    // Entries are kept in the order they are given.
    percorrer(arquivo, [&](const Entrada& e) { entradas << e; });
    return entradas;
}

QList<DiarioConferencia::Entrada> DiarioConferencia::lerDia(const QString& arquivo, const QString& reserva)
{
    QList<Entrada> entradas;
    percorrerDia(arquivo, reserva, [&](const Entrada& e) { entradas << e; });
    return entradas;
}

QString DiarioConferencia::avisoIgnorado(const QString& arquivo, const Ignorado& ignorado)
{
    return QStringLiteral("O diário de conferência %1 tem %2 bytes ilegíveis (%3 linhas), que foram ignorados.")
        .arg(arquivo)
        .arg(ignorado.bytes)
        .arg(ignorado.linhas);
}
