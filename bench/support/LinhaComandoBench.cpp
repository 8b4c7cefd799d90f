/*
 * Reads a timed driver's command line once, in the constructor, sorting each argument into an
 * option with its value, a flag or a plain argument, and hands them back through typed getters.
 * Any refusal, at parse time or when a number is read, prints the reason and the usage to standard
 * error and ends the process with exit code 2. imprimirResultado writes the run's closing summary
 * line.
 */
#include "support/LinhaComandoBench.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

ArgumentosBench::ArgumentosBench(const QStringList& argumentos, const char* uso, const OpcoesConhecidas& conhecidas)
    : m_uso(uso)
{
    // Index 0 is the program name.
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::printf("%s", uso);
            std::exit(0);
        }
        // Options with a value are checked first, so a value starting with '-' is still taken as
        // the value ("--x -5" stores "-5"); when an option is repeated, the last value wins.
        if (conhecidas.comValor.contains(a)) {
            if (i + 1 >= argumentos.size())
                recusar(QStringLiteral("%1 pede um valor").arg(a));
            m_valores.insert(a, argumentos[++i]);
        } else if (conhecidas.marcas.contains(a)) {
            m_marcas.insert(a);
        } else if (a.startsWith(QLatin1Char('-'))) {
            recusar(QStringLiteral("opção desconhecida: %1").arg(a));
        } else if (m_posicionais.size() < conhecidas.posicionaisMaximo) {
            m_posicionais << a;
        } else {
            recusar(QStringLiteral("argumento a mais: %1").arg(a));
        }
    }
}

QString ArgumentosBench::valor(const QString& nome, const QString& padrao) const
{
    return m_valores.value(nome, padrao);
}

int ArgumentosBench::inteiro(const QString& nome, int padrao) const
{
    if (!m_valores.contains(nome))
        return padrao;
    bool ok = false;
    const int n = m_valores[nome].toInt(&ok);
    // Both "abc" and "-3" are refused: only non-negative integers pass.
    if (!ok || n < 0)
        recusar(QStringLiteral("%1 pede um número inteiro, não \"%2\"").arg(nome, m_valores[nome]));
    return n;
}

double ArgumentosBench::real(const QString& nome, double padrao) const
{
    if (!m_valores.contains(nome))
        return padrao;
    bool ok = false;
    const double x = m_valores[nome].toDouble(&ok);
    if (!ok || x < 0)
        recusar(QStringLiteral("%1 pede um número, não \"%2\"").arg(nome, m_valores[nome]));
    return x;
}

void ArgumentosBench::recusar(const QString& motivo) const
{
    std::fprintf(stderr, "%s\n%s", qPrintable(motivo), m_uso);
    std::exit(2);
}

void imprimirResultado(const std::vector<std::pair<QString, double>>& figuras)
{
    QString linha = QStringLiteral("resultado:");
    for (const auto& [nome, valor] : figuras)
        linha += QStringLiteral(" %1=%2").arg(nome, QString::number(valor, 'g', 6));
    std::printf("%s\n", qPrintable(linha));
    // Flushed so that the line is out at once even when stdout is a pipe and therefore fully
    // buffered.
    std::fflush(stdout);
}
