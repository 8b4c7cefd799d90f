#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class TSistema;

// One parameter a screen reads from the parameter store (PARAM), as its editor shows it.
struct TParametro
{
    // Relatorio: the code of a report stored in REPORTS.
    enum Tipo { Texto, Inteiro, SimNao, Lista, Relatorio };

    QString Grupo, Nome, Descricao;
    Tipo tipo = Texto;
    QStringList ValoresPermitidos;   // Lista: the choices; SimNao: "S" and "N"
    QString Valor;                   // current
    QString ValorCarregado;          // as read when the editor loaded it

    // Reads the value through the system object; it becomes current and loaded.
    void Ler(TSistema& sistema);
    // A changed value (exact comparison) is first logged through a TdmLog on the system object's connection (key
    // the group, table "PARAM", field the name, before and after); the value is stored in every case.
    void Gravar(TSistema& sistema);
    // Why the current value does not fit the type; empty when it does (an empty value always fits).
    QString Invalido() const;
    // The same, and a report code must name a report of the database.
    QString Recusa(TSistema& sistema) const;
};

// The parameters each screen declares, by the screen's name in upper case.
void declararParametrosTela(const QString& tela, const QList<TParametro>& parametros);
QList<TParametro> parametrosDaTela(const QString& tela);
