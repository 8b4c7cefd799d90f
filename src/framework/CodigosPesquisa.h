#pragma once
#include "framework/KSTabelaPesquisa.h"

#include <QString>

class Connection;

// The field's codes as an SQL list: split at commas, each item trimmed and quoted ("12, 15" gives "'12', '15'");
// a quote inside an item is doubled, so an item is always one literal.
QString codigosParaSql(const QString& texto);
// The field text after the search returned `codigo` for a list: appended after a comma (alone when the text is
// empty) unless an item, trimmed, already equals it.
QString acrescentarCodigo(const QString& texto, const QString& codigo);

// Where a lookup edit finds a code's description and checks that the code exists.
struct ConsultaCodigo
{
    Connection* conexao = nullptr;
    QString tabela, campoPesquisa, campoRetorno;
    TKSTabelaPesquisa tipo = tpCliente;
    QString codigoTabela, codigoProdutos;
};

// The first description setting missing, as its error message; empty when all are there. `faltaEdit` is the
// message about the description edit (empty when the edit is set), checked right after the connection.
QString faltaParaDescricao(const ConsultaCodigo& consulta, const QString& faltaEdit);
// The first setting the validation needs that is missing, as its error message; empty when all are there.
QString faltaParaValidacao(const ConsultaCodigo& consulta);

// The description column of the first row whose code column is like `codigo`; empty when none. The code (and the
// table and product codes) are bound as values: what is typed never becomes SQL.
QString descricaoDoCodigo(const ConsultaCodigo& consulta, const QString& codigo);
// Whether a row's code column is like `codigo`.
bool codigoExiste(const ConsultaCodigo& consulta, const QString& codigo);
