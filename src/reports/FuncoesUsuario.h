#pragma once
#include <QString>
#include <QVariant>
#include <QVector>

// The functions the report module offers to template scripts, all in the category "Vek - Funções".
struct FuncaoUsuario {
    QString declaracao;   // as given to the engine: "function Extenso(xValor: Currency): string"
    QString descricao;
};

const QString& categoriaFuncoesUsuario();
// In the order they are registered.
const QVector<FuncaoUsuario>& funcoesUsuario();

// Runs one of them by its name in upper case ("EXTENSO", "FORMATARCPFCNPJ", ...). Amounts may come as numbers or as
// texts written for print ("1.234,56"); dates as date-times or "dd/mm/yyyy" texts; ProximoDiaUtil gives the date at
// midnight. Raises ERelatorio for an unknown name or a missing argument, and the routines' own errors (a negative
// amount in words) as they are.
QVariant executarFuncaoUsuario(const QString& nome, const QVariantList& argumentos);
