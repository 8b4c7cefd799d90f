#include "Estacao.h"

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
    QFile arquivo(p.resultado);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "estação %d: %s\n", p.indice, qPrintable(arquivo.errorString()));
        return 1;
    }
    QTextStream resultado(&arquivo);

    std::printf("pronto\n");
    std::fflush(stdout);
    std::string partida;
    std::getline(std::cin, partida);

    // A new draw every run: orders checked by an earlier phase or run are refused at lookup, not checked again.
    std::mt19937 sorteio(std::random_device{}());
    std::uniform_int_distribution<int> qual(0, p.pedidos / p.estacoes - 1);
    QElapsedTimer relogio;
    relogio.start();
    const qint64 fim = qint64(p.segundos * 1e9);
    const qint64 intervalo = p.leiturasPorSegundo > 0 ? qint64(1e9 / p.leiturasPorSegundo) : 0;
    qint64 proxima = 0;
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
    while (relogio.nsecsElapsed() < fim) {
        const int n = p.primeiro + qual(sorteio) * p.estacoes + p.indice;
        tela.campos.edtRastNfe = QStringLiteral("DM%1BR").arg(n, 9, 10, QLatin1Char('0'));
        medir("L", [&] { tela.PesquisarPedido(); });
        if (tela.aguardandoPedido())
            continue;   // checked in an earlier run
        for (const qint64 caixa : {5000000000LL + 2LL * n, 5000000001LL + 2LL * n}) {
            tela.campos.edtCxUnit = QString::number(caixa);
            medir("S", [&] { tela.ConferirCaixaUnitaria(); });
        }
        if (tela.banner().texto == QLatin1String("Pedido conferido com sucesso"))
            resultado << "C\n";
        else
            std::fprintf(stderr, "estação %d, pedido %d: %s\n", p.indice, n, qPrintable(tela.banner().texto));
        if (!tela.aguardandoPedido())
            tela.btnDesistirClick();
    }
    return 0;
}
