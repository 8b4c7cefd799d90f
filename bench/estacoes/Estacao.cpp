#include "Estacao.h"

#include "check/DiarioConferencia.h"
#include "support/EstacaoSemSom.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

int executarEstacao(const ParametrosEstacao& p)
{
    EstacaoSemSom estacao;
    TelaConferencia& tela = estacao.tela;
    if (!p.diario)
        tela.definirDiario(nullptr);
    QFile arquivo(p.resultado);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "estação %d: %s\n", p.indice, qPrintable(arquivo.errorString()));
        return 1;
    }
    QTextStream resultado(&arquivo);

    // One whole order: lookup, both boxes (the second completes it), each step run through `passo`.
    const auto conferirPedido = [&](int n, const auto& passo) {
        tela.campos.edtRastNfe = QStringLiteral("DM%1BR").arg(n, 9, 10, QLatin1Char('0'));
        passo("L", [&] { tela.PesquisarPedido(); });
        if (tela.aguardandoPedido())
            return;   // checked in an earlier run
        // The second box completes the order: its scan is measured apart as well.
        for (const qint64 caixa : {5000000000LL + 2LL * n, 5000000001LL + 2LL * n}) {
            tela.campos.edtCxUnit = QString::number(caixa);
            passo(caixa % 2 == 0 ? "S" : "F", [&] { tela.ConferirCaixaUnitaria(); });
        }
        // The label goes out on the printing thread while the screen answers; its outcome (journalled) is taken
        // here, between scans, as the event loop of a station takes it. Without it the printing thread would stay
        // taken by the first label and every later one would wait for good.
        tela.AguardarImpressoes();
        if (tela.banner().texto == QLatin1String("Pedido conferido com sucesso"))
            resultado << "C\n";
        else
            std::fprintf(stderr, "estação %d, pedido %d: %s\n", p.indice, n, qPrintable(tela.banner().texto));
        if (!tela.aguardandoPedido())
            tela.btnDesistirClick();
    };

    // A new draw every run: orders checked by an earlier phase or run are refused at lookup, not checked again.
    std::mt19937 sorteio(std::random_device{}());
    std::uniform_int_distribution<int> qual(0, p.pedidos / p.estacoes - 1);
    const auto sortear = [&] { return p.primeiro + qual(sorteio) * p.estacoes + p.indice; };

    // A station works for hours: its first order (statements prepared, pages read) is done before the clock runs.
    conferirPedido(sortear(), [](const char*, auto&& acao) { acao(); });
    resultado.seek(0);
    arquivo.resize(0);

    std::printf("pronto\n");
    std::fflush(stdout);
    std::string partida;
    std::getline(std::cin, partida);

    QElapsedTimer relogio;
    relogio.start();
    const qint64 fim = qint64(p.segundos * 1e9);
    const qint64 intervalo = p.leiturasPorSegundo > 0 ? qint64(1e9 / p.leiturasPorSegundo) : 0;
    // People at different stations do not scan in step: each station starts its rhythm at a moment of its own.
    qint64 proxima = intervalo > 0 ? std::uniform_int_distribution<qint64>(0, intervalo - 1)(sorteio) : 0;
    // A person's pace: each scan at its turn, however long the previous one took.
    auto medir = [&](const char* tipo, auto&& acao) {
        if (intervalo > 0) {
            proxima += intervalo;
            const qint64 espera = proxima - relogio.nsecsElapsed();
            if (espera > 0)
                QThread::usleep(quint64(espera / 1000));
        }
        const qint64 inicio = relogio.nsecsElapsed();
        acao();
        resultado << tipo << ' ' << double(relogio.nsecsElapsed() - inicio) / 1e6 << '\n';
    };
    while (relogio.nsecsElapsed() < fim)
        conferirPedido(sortear(), medir);
    return 0;
}
