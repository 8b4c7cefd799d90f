#pragma once
#include <QString>

class Connection;

// Settings of the older access driver (InterBase and the first Firebird clients), kept as support staff know them.
struct DriverAntigo
{
    QString nomeConexao, nomeDriver, bibliotecaDriver, bibliotecaCliente, linhaDriverName;
    QString linhaCommitRetain = QStringLiteral("CommitRetain= False");
    int dialeto = 3;
};

void configurarDriverAntigo(Connection& conexao, const DriverAntigo& driver, const QString& caminho, const QString& senha);
