#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The options a timed driver knows: those followed by a value ("--estacoes 20"), flags ("--sem-diario") and how many
// plain arguments it takes.
struct OpcoesConhecidas
{
    QStringList comValor;
    QStringList marcas;
    int posicionaisMaximo = 0;
};

// The checked command line of a timed driver. "--help" prints the usage and ends the program; an option it does not
// know, one without its value, a number that is not one or one plain argument too many ends it with the usage on
// standard error and exit code 2: a typo never starts a run of many minutes.
class ArgumentosBench
{
public:
    ArgumentosBench(const QStringList& argumentos, const char* uso, const OpcoesConhecidas& conhecidas);

    QString valor(const QString& nome, const QString& padrao = {}) const;
    int inteiro(const QString& nome, int padrao) const;
    double real(const QString& nome, double padrao) const;
    bool marca(const QString& nome) const { return m_marcas.contains(nome); }
    const QStringList& posicionais() const { return m_posicionais; }

private:
    [[noreturn]] void recusar(const QString& motivo) const;

    const char* m_uso;
    QHash<QString, QString> m_valores;
    QSet<QString> m_marcas;
    QStringList m_posicionais;
};

// The last line of a run: its headline figures as "resultado: nome=valor ...", in the same form from run to run so
// that results can be compared by a script.
void imprimirResultado(const std::vector<std::pair<QString, double>>& figuras);
