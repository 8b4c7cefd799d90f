// Statements built from templates, criteria and placeholder values, and run on a real database.
#include "framework/KSSQLQuery.h"
#include "framework/ConsultasPesquisa.h"
#include "platform/db/Connection.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

// The bank-agency search: three criteria, all created disabled.
TKSSQLQuery consultaAgencias()
{
    // The template lines are joined with line breaks into the statement; criteria are only placed
    // into it by ApplyCriteria.
    TKSSQLQuery q;
    q.definirModelo({"SELECT A.ID_AB, A.AGENCIA_AB, A.MUNICIPIO_AB, A.BANCO_AB, T.DESC_TA AS DESCBANCO",
              "FROM AGENCIA_BANCARIA A",
              "LEFT JOIN TABELA T ON T.NUM_TA = '50' AND T.COD_TA = A.BANCO_AB"});
    // The third argument false creates the criterion disabled; the spaces around its name do not
    // stop CriterionByName("BANCO_CRITERIA") from finding it.
    q.Criteria().Add(" BANCO_CRITERIA ", "A.BANCO_AB = '[BANCO_PARAM]'", false);
    q.Criteria().Add("AGENCIA_CRITERIA", "A.AGENCIA_AB LIKE '%[AGENCIA_PARAM]%'", false);
    q.Criteria().Add("MUNICIPIO_CRITERIA", "A.MUNICIPIO_AB LIKE '%[MUNICIPIO_PARAM]%'", false);
    return q;
}

TEST(KSSQLQuery, ExemploDasAgenciasBancarias)
{
    TKSSQLQuery q = consultaAgencias();
    // Even with every criterion disabled, this first call scans the template and all criteria for
    // bracketed placeholders and registers all three as StringParams.
    q.ApplyCriteria();
    ASSERT_EQ(q.StringParams().Count(), 3);
    // Find matches names regardless of case, as CriterionByName does below with
    // "municipio_criteria".
    q.StringParams().Find("banco_param")->Value = "001";
    q.StringParams().Find("MUNICIPIO_PARAM")->Value = "LONDRINA";
    q.CriterionByName("BANCO_CRITERIA")->Enabled = true;
    q.CriterionByName("municipio_criteria")->Enabled = true;
    q.ApplyCriteria();
    // The template has no WHERE, so one is added on its own line; each enabled criterion follows
    // indented by seven spaces, joined by " AND " and a line break, with none after the last.
    EXPECT_EQ(q.sql(), "SELECT A.ID_AB, A.AGENCIA_AB, A.MUNICIPIO_AB, A.BANCO_AB, T.DESC_TA AS DESCBANCO\n"
                       "FROM AGENCIA_BANCARIA A\n"
                       "LEFT JOIN TABELA T ON T.NUM_TA = '50' AND T.COD_TA = A.BANCO_AB\n"
                       "WHERE\n"
                       "       A.BANCO_AB = '001' AND \n"
                       "       A.MUNICIPIO_AB LIKE '%LONDRINA%'");

    q.CriterionByName("BANCO_CRITERIA")->Enabled = false;
    q.CriterionByName("MUNICIPIO_CRITERIA")->Enabled = false;
    q.ApplyCriteria();
    // Disabling every criterion drops the added WHERE line as well.
    EXPECT_EQ(q.sql(), q.modelo().join('\n')) << "no criterion: the template with its placeholders filled";
}

struct Caso {
    const char* nome;
    QStringList modelo;
    QStringList criterios;   // all enabled
    QString valor;           // of [P]
    QString esperado;
};

class Montagem : public ::testing::TestWithParam<Caso> {};

TEST_P(Montagem, ModeloViraInstrucao)
{
    const Caso& c = GetParam();
    TKSSQLQuery q;
    q.definirModelo(c.modelo);
    for (const QString& criterio : c.criterios)
        q.Criteria().Add("C" + QString::number(q.Criteria().Count()), criterio);
    // The first call registers placeholder P so that Find does not return null; the second fills
    // its value in.
    q.ApplyCriteria();
    q.StringParams().Find("P")->Value = c.valor;
    q.ApplyCriteria();
    EXPECT_EQ(q.sql(), c.esperado);
}

// The cases fix where criteria go: after a template WHERE that ends its line; with no WHERE,
// before GROUP BY and ORDER BY, which are moved onto lines of their own; after the template's
// conditions when it holds the ´where´ marker. Only uppercase keywords are recognised. A value
// inside single quotes has its quotes doubled, inside double quotes its double quotes, and
// elsewhere goes in as written. Each case's nome becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    KSSQLQuery, Montagem,
    ::testing::Values(
        Caso{"SemCriteriosValorVazio", {"SELECT * FROM T WHERE B = '[P]'"}, {}, "", "SELECT * FROM T WHERE B = ''"},
        Caso{"WhereDoModeloRecebeCriteriosNaLinhaSeguinte",
             {"SELECT * FROM T WHERE", "X = 1", "ORDER BY X"}, {"A = [P]", "B = 2 AND"}, "7",
             "SELECT * FROM T WHERE\n       A = 7 AND \n       B = 2 AND\nX = 1\nORDER BY X"},
        Caso{"GroupBySemWhere", {"SELECT A, COUNT(*) FROM T GROUP BY A ORDER BY A"}, {"A > 1", "A < [P]"}, "9",
             "SELECT A, COUNT(*) FROM T \nWHERE\n       A > 1 AND \n       A < 9\nGROUP BY A \nORDER BY A"},
        Caso{"MinusculasNaoSaoReconhecidas", {"select * from T where X = 1", "order by X"}, {"A = [P]"}, "1",
             "select * from T where X = 1\nWHERE\n       A = 1\norder by X"},
        Caso{"MarcadorWhere", {"SELECT * FROM T \u00b4where\u00b4 X = 1 ORDER BY X"}, {"AND A = '[P]'"}, "2",
             "SELECT * FROM T \nWHERE X = 1 \n       AND A = '2'\nORDER BY X"},
        Caso{"AspasDentroDoLiteralDobradas", {"SELECT * FROM T"}, {"NOME LIKE '%[P]%'"}, "O'Brien",
             "SELECT * FROM T\nWHERE\n       NOME LIKE '%O''Brien%'"},
        Caso{"ForaDasAspasComoEscrito", {"SELECT * FROM T WHERE [P]"}, {}, "NOME = 'Ana'",
             "SELECT * FROM T WHERE NOME = 'Ana'"},
        // The runs are the engine's: a quote in a comment or an identifier opens no literal.
        Caso{"AspaEmComentarioNaoAbreLiteral", {"SELECT * FROM T -- d'Ávila", "WHERE B = '[P]'"}, {}, "O'Brien",
             "SELECT * FROM T -- d'Ávila\nWHERE B = 'O''Brien'"},
        Caso{"AspaEmIdentificadorNaoAbreLiteral", {"SELECT \"D'AGUA\" FROM T WHERE B = '[P]'"}, {}, "O'Brien",
             "SELECT \"D'AGUA\" FROM T WHERE B = 'O''Brien'"},
        Caso{"DentroDeIdentificadorAspasDuplasDobradas", {"SELECT \"[P]\" FROM T"}, {}, "A\"B",
             "SELECT \"A\"\"B\" FROM T"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(KSSQLQuery, AtribuirSQLLimpaValoresERevarreMarcadores)
{
    TKSSQLQuery q;
    // "[sem fim" has no closing bracket and so is no placeholder, which leaves X, x and Y.
    q.definirModelo({"SELECT * FROM T WHERE A = '[X]' AND B = '[x]' AND C = '[sem fim"});
    q.Criteria().Add("C", "D = [Y]");
    // Assigning the template again rescans the template and every criterion for placeholders.
    q.definirModelo(q.modelo());
    ASSERT_EQ(q.StringParams().Count(), 3);   // names match exactly while scanning: X and x are two
    EXPECT_EQ(q.StringParams().Items(1).Name, "x");
    // The template's placeholders come first in the list, then those of the criteria.
    EXPECT_EQ(q.StringParams().Items(2).Name, "Y");
    q.StringParams().Items(0).Value = "1";
    q.definirModelo(q.modelo());
    // The rescan empties any value set before it.
    EXPECT_TRUE(q.StringParams().Items(0).Value.isEmpty());
}

TEST(KSSQLQuery, AbreNoBancoComMarcadoresEParametros)
{
    TempDatabase banco(TempDatabase::schemaScript());
    banco.runScript("insert into CLIENTE (COD_CL, NOME_CL) values (1, 'O''Brien');\n"
                    "insert into CLIENTE (COD_CL, NOME_CL) values (2, 'Ana');\n");
    Connection conexao;
    banco.configure(conexao);
    TKSSQLQuery q(&conexao);
    // :MINIMO is a bound parameter, not a bracket placeholder, so it stays in the text and gets
    // its value through setParam.
    q.definirModelo({"SELECT COD_CL FROM CLIENTE WHERE NOME_CL = '[NOME]' AND COD_CL > :MINIMO"});
    q.StringParams().Find("NOME")->Value = "O'Brien";
    q.ApplyCriteria();
    q.setParam("MINIMO", 0);
    q.open();
    // The doubled quote lets '[NOME]' match O'Brien exactly, and COD_CL > 0 keeps client 1.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value("COD_CL").toInt(), 1);
}

// A value is filled in once and never read again: a search text that names another placeholder is searched as
// written, and a template value that holds one stays as typed.
TEST(KSSQLQuery, ValorQueNomeiaOutroMarcadorFicaComoDigitado)
{
    TempDatabase banco(TempDatabase::schemaScript());
    banco.runScript("insert into TABELA (NUM_TA, COD_TA, DESC_TA) values ('07', '1', 'Caixa [NUM_TA]');\n"
                    "insert into TABELA (NUM_TA, COD_TA, DESC_TA) values ('07', '2', 'Caixa 07');\n");
    Connection conexao;
    banco.configure(conexao);
    TKSSQLQuery q(&conexao);
    // The search text "[NUM_TA]" goes into the LIKE as written.
    ASSERT_TRUE(prepararConsultaPesquisa(q, tpTabelas, "[NUM_TA]", "07"));
    EXPECT_TRUE(q.sql().contains("LIKE UPPER('%[NUM_TA]%')")) << q.sql().toStdString();
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // Only row 1 holds the literal text "Caixa [NUM_TA]"; had the text been expanded to 07, row
    // 2's "Caixa 07" would have matched as well.
    EXPECT_EQ(q.value("COD_TA").toString(), "1");

    TKSSQLQuery modelo;
    modelo.definirModelo({"SELECT * FROM T WHERE A = '[A]' AND B = '[B]'"});
    modelo.Criteria().Add("C", "C = '[B]'");
    // A's value names placeholder B but is not scanned again, so it stays "[B]" while B's own
    // places get x.
    modelo.StringParams().Find("A")->Value = "[B]";
    modelo.StringParams().Find("B")->Value = "x";
    modelo.ApplyCriteria();
    // The criterion, the last and only one, goes on an indented line after the template with no
    // joining AND.
    EXPECT_EQ(modelo.sql(), "SELECT * FROM T WHERE A = '[B]' AND B = 'x'\n       C = 'x'");
}

} // namespace
