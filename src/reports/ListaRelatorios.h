#pragma once
#include <QString>
#include <QVector>

class Connection;

// One REPORTS row of a screen's report list.
struct LinhaRelatorio {
    int codigo = 0;
    QString descricao;
    int padrao = 0;          // 1: supplied with the product, never overwritten
    QString ordem;           // ORDEM_RP
    QString usuario;
};

// The reports of a screen (by code when `codigo` is above 0), by description.
QVector<LinhaRelatorio> listarRelatorios(Connection& conexao, const QString& formulario, int codigo);

// How the list shows PADRAO_RP: "1 - Sim" / "0 - Não".
QString textoPadrao(int padrao);
