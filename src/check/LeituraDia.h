#pragma once
#include "check/DiarioConferencia.h"
#include "check/LeituraIncremental.h"

#include <optional>
#include <utility>

// A workstation's day of journal read as it grows: its journal, then its reserve, but for the one entry both may
// hold. Asked again and again (the supervisor's panel), each call reads only what the files gained since the one
// before. `Consumidor` is a value given each entry in order (`entrada(const DiarioConferencia::Entrada&)`); it is
// copied where the reading stops, and the copy goes on with what a later call reads.
template <class Consumidor>
class LeituraDia
{
public:
    LeituraDia(const QString& arquivo, const QString& reserva, Consumidor inicio)
        : m_arquivo(arquivo), m_reserva(reserva), m_inicio(inicio), m_diario{LeituraIncremental(arquivo), std::move(inicio)}
    {
    }

    // The consumer after every entry of the day as the files are now, as one read from their start gives it;
    // `ignorado` what the files hold that is no entry.
    Consumidor ler(DiarioConferencia::Ignorado& ignorado)
    {
        const auto doDiario = [this](const DiarioConferencia::Entrada& e) { m_diario.entregar(e); };
        if (!m_diario.leitura.avancar(doDiario)) {
            m_diario = {LeituraIncremental(m_arquivo), m_inicio};
            ++m_recomecos;
            m_diario.leitura.avancar(doDiario);
        }
        Diario diario = m_diario;
        diario.leitura.concluir([&](const DiarioConferencia::Entrada& e) { diario.entregar(e); });
        ignorado = diario.leitura.ignorado();
        if (m_reserva.isEmpty())
            return diario.consumidor;

        // The reserve follows the journal as it stands now: one that changed since is followed from the reserve's start.
        const std::pair<int, qint64> depoisDe{m_recomecos, diario.leitura.tamanho()};
        const auto daReserva = [this](const DiarioConferencia::Entrada& e) { m_daReserva->entregar(e, m_reserva); };
        if (!m_daReserva || m_daReserva->depoisDe != depoisDe || !m_daReserva->leitura.avancar(daReserva)) {
            m_daReserva = Reserva{LeituraIncremental(m_reserva), diario.consumidor, diario.ultima, depoisDe};
            m_daReserva->leitura.avancar(daReserva);
        }
        Reserva reserva = *m_daReserva;
        reserva.leitura.concluir([&](const DiarioConferencia::Entrada& e) { reserva.entregar(e, m_reserva); });
        ignorado.bytes += reserva.leitura.ignorado().bytes;
        ignorado.linhas += reserva.leitura.ignorado().linhas;
        return reserva.consumidor;
    }

private:
    struct Diario
    {
        LeituraIncremental leitura;
        Consumidor consumidor;
        std::optional<DiarioConferencia::Entrada> ultima;

        void entregar(const DiarioConferencia::Entrada& e)
        {
            consumidor.entrada(e);
            ultima = e;
        }
    };
    struct Reserva
    {
        LeituraIncremental leitura;
        Consumidor consumidor;
        std::optional<DiarioConferencia::Entrada> ultimaDoDiario;
        std::pair<int, qint64> depoisDe;   // the journal it follows: its new starts and its size
        bool primeira = true;

        // The journal is never written again on a day that went on in the reserve: an entry that reached both can
        // only be the journal's last and the reserve's first, and the reserve says when that may be.
        void entregar(const DiarioConferencia::Entrada& e, const QString& arquivo)
        {
            if (std::exchange(primeira, false) && ultimaDoDiario && *ultimaDoDiario == e
                && DiarioConferencia::reservaIncerta(arquivo))
                return;
            consumidor.entrada(e);
        }
    };

    QString m_arquivo, m_reserva;
    Consumidor m_inicio;
    Diario m_diario;                     // at the journal's last whole line
    int m_recomecos = 0;                 // the journal read from its start again (replaced, cut shorter)
    std::optional<Reserva> m_daReserva;  // at the reserve's last whole line
};
