// The support command "varnek --danfe-dados XML": the records of one file as NAME=value lines in UTF-8.
#include "document/DanfeTeste.h"

#include "ModoDanfeDados.h"
#include "document/LayoutDanfe.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Holds the exit code and the bytes written to each stream. linhas() splits on '\n', so output
// ending in a line break gives a last, empty element.
struct Saida {
    int codigo = 0;
    QByteArray out;
    QByteArray err;
    QList<QByteArray> linhas() const { return out.split('\n'); }
};

// Runs danfeDadosMain in this process, with text streams writing into byte arrays.
Saida executa(const QString& arquivo)
{
    Saida s;
    {
        QTextStream out(&s.out, QIODevice::WriteOnly);
        QTextStream err(&s.err, QIODevice::WriteOnly);
        // The inner block ends before the return, so the streams are destroyed and flush into
        // s.out and s.err. Reading them inside the block could miss buffered text.
        s.codigo = danfeDadosMain(arquivo, out, err);
    }
    return s;
}

// The layout fixture with some texts changed, written to a file of its own.
QString fixturaAlterada(QTemporaryDir& pasta, const QList<QPair<QByteArray, QByteArray>>& trocas)
{
    // Each replacement must find its text, otherwise an EXPECT fails but the file is still
    // written. replace() changes every occurrence, not just the first.
    QFile original(fixturaNFe("nfe-layout-antigo.xml"));
    EXPECT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray xml = original.readAll();
    for (const auto& [de, para] : trocas) {
        EXPECT_TRUE(xml.contains(de)) << de.toStdString();
        xml.replace(de, para);
    }
    // The altered XML always goes to nfe.xml in the given folder. The file is closed when f leaves
    // scope, before the caller reads it.
    const QString arquivo = pasta.filePath("nfe.xml");
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    return arquivo;
}

} // namespace

TEST(DanfeDadosCli, HeaderFieldsInRecordOrderThenItemsThenLines)
{
    const Saida s = executa(fixturaNFe("nfe-layout-antigo.xml"));
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.isEmpty());

    // The expected order is the header fields in record order, skipping DataSet fields. Then come
    // the fields of each of the fixture's 3 items, then its 5 additional-information lines. Only
    // the "NAME=" prefixes are compared here.
    QList<QByteArray> esperado;
    for (const FieldDef& campo : camposDados())
        if (campo.type != FieldType::DataSet)
            esperado << campo.name.toUtf8() + '=';
    for (int n = 1; n <= 3; ++n)
        for (const FieldDef& campo : camposItensXml())
            esperado << "ITENS[" + QByteArray::number(n) + "]." + campo.name.toUtf8() + '=';
    for (int n = 1; n <= 5; ++n)
        esperado << "DADOS_ADICIONAIS[" + QByteArray::number(n) + "].INFORMACAO=";

    QList<QByteArray> linhas = s.linhas();
    // Removes the empty element left by the final line break. Any other last element fails the
    // test.
    ASSERT_EQ(linhas.takeLast(), "");   // the output ends with a line break
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_TRUE(linhas[i].startsWith(esperado[i])) << linhas[i].toStdString() << " / " << esperado[i].toStdString();

    // Values exactly as stored, blanks included; no order row, so the row's fields are empty or zero.
    EXPECT_TRUE(linhas.contains("ENT_SAI_NOVO=0"));
    // Leading blanks in a stored value come out unchanged.
    EXPECT_TRUE(linhas.contains("VENCDUP1=   A VISTA"));
    EXPECT_TRUE(linhas.contains("VALOR_EXTENSO= de "));
    EXPECT_TRUE(linhas.contains("DATA_PROTOC_NFE=30/12/1899 00:00"));
    EXPECT_TRUE(linhas.contains("CHAVE_NFE="));
    EXPECT_TRUE(linhas.contains("NUMPEDIDO="));
    EXPECT_TRUE(linhas.contains("ETIQUETA_LOGIST_ZPL="));
    EXPECT_TRUE(linhas.contains("ITENS[1].CODIGO=A-100"));
    EXPECT_TRUE(linhas.contains("ITENS[1].ITEM=1"));
    EXPECT_TRUE(linhas.contains("ITENS[3].ITEM=3"));
    EXPECT_TRUE(linhas.contains("ITENS[2].INFADIC="));
    // The fixture's infCpl "Pedido 55;;Obs" gives entries 3 to 5. The doubled ';' yields the empty
    // entry 4 between "Pedido 55" and "Obs".
    EXPECT_EQ(linhas.mid(linhas.size() - 5),
              QList<QByteArray>({"DADOS_ADICIONAIS[1].INFORMACAO=Lei 123", "DADOS_ADICIONAIS[2].INFORMACAO=Art. 4",
                                 "DADOS_ADICIONAIS[3].INFORMACAO=Pedido 55", "DADOS_ADICIONAIS[4].INFORMACAO=",
                                 "DADOS_ADICIONAIS[5].INFORMACAO=Obs"}));
}

TEST(DanfeDadosCli, OutputIsUtf8)
{
    const Saida s = executa(fixturaNFe("nfe-estrangeiro-simples.xml"));
    ASSERT_EQ(s.codigo, 0);
    // The expected texts are written as raw UTF-8 bytes, so output in any other encoding fails to
    // match.
    EXPECT_TRUE(s.linhas().contains("EMIT_NOME=CAF\xC3\x89 & CIA"));
    EXPECT_TRUE(s.linhas().contains("NATOPER=Exporta\xC3\xA7\xC3\xA3o"));
    EXPECT_TRUE(s.linhas().contains("TPFRETE_NOVO=9 - Sem Frete"));
}

TEST(DanfeDadosCli, RefusalsGoToStandardErrorWithAnErrorCode)
{
    // This sample is refused with exactly one message line on standard error and nothing on
    // standard output.
    const Saida homologacao = executa(amostraNFe("mod55-nfe.xml"));
    EXPECT_NE(homologacao.codigo, 0);
    EXPECT_TRUE(homologacao.out.isEmpty());
    EXPECT_EQ(homologacao.err, "O sistema n\xC3\xA3o imprime Danfe no modo FastReport quando o ambiente da nota n\xC3\xA3o "
                               "est\xC3\xA1 homologado, mude para o modo Rave at\xC3\xA9 obter a homologa\xC3\xA7\xC3\xA3o!\n");

    const Saida ausente = executa("/nao/existe/nota.xml");
    EXPECT_NE(ausente.codigo, 0);
    EXPECT_TRUE(ausente.out.isEmpty());
    EXPECT_TRUE(ausente.err.contains("/nao/existe/nota.xml"));

    // A build file from the source tree stands in for input that is not an NF-e. Only a non-empty
    // error is required.
    const Saida invalido = executa(qEnvironmentVariable("VARNEK_SOURCE_DIR") + "/tests/document/CMakeLists.txt");
    EXPECT_NE(invalido.codigo, 0);
    EXPECT_TRUE(invalido.out.isEmpty());
    EXPECT_FALSE(invalido.err.isEmpty());
}

// A number that has not the form the NF-e layout gives its field (too many digits, "NaN", an exponent, a sign)
// refuses the file, naming the element, the item and the invoice, instead of printing a wrong figure; one at the
// limits of its field is read and printed whole.
TEST(DanfeDadosCli, NumbersOutsideTheLayoutAreRefused)
{
    // These fragments are the shared endings of the refusal messages. Each form gives the maximum
    // integer and decimal digits of its field.
    const QByteArray forma1104 = "(at\xC3\xA9 11 d\xC3\xADgitos inteiros e 4 decimais, separados por ponto)\n";
    const QByteArray forma1302 = "(at\xC3\xA9 13 d\xC3\xADgitos inteiros e 2 decimais, separados por ponto)\n";
    const QByteArray naoEh = "\", que n\xC3\xA3o \xC3\xA9 um n\xC3\xBAmero do leiaute ";
    const struct {
        QByteArray de, para;
        QByteArray erro;   // empty: accepted
    } casos[] = {
        {"<qCom>2.5</qCom>", "<qCom>" + QByteArray(10001, '1') + "</qCom>",
         "o campo qCom do item 1 da NF-e 1234 tem \"" + QByteArray(40, '1') + "..." + naoEh + forma1104},
        {"<vUnCom>10.1234567890</vUnCom>", "<vUnCom>NaN</vUnCom>",
         "o campo vUnCom do item 1 da NF-e 1234 tem \"NaN" + naoEh
             + "(at\xC3\xA9 11 d\xC3\xADgitos inteiros e 10 decimais, separados por ponto)\n"},
        {"<vProd>25.31</vProd>", "<vProd>1e308</vProd>", "o campo vProd do item 1 da NF-e 1234 tem \"1e308" + naoEh + forma1302},
        {"<qCom>2.5</qCom>", "<qCom>2.12345</qCom>", "o campo qCom do item 1 da NF-e 1234 tem \"2.12345" + naoEh + forma1104},
        {"<vDup>49.79<", "<vDup>-49.79<", "o campo vDup da NF-e 1234 tem \"-49.79" + naoEh + forma1302},
        {"<qCom>2.5</qCom>", "<qCom>12345678901.1234</qCom>", {}},
    };
    for (const auto& c : casos) {
        QTemporaryDir pasta;
        const Saida s = executa(fixturaAlterada(pasta, {{c.de, c.para}}));
        SCOPED_TRACE(c.para.left(60).toStdString());
        // A refusal exits with 1, and its standard error ends with the message (anything before it
        // is not checked). Standard output is empty exactly when the file is refused.
        EXPECT_EQ(s.codigo, c.erro.isEmpty() ? 0 : 1);
        EXPECT_TRUE(c.erro.isEmpty() ? s.err.isEmpty() : s.err.endsWith(c.erro)) << s.err.toStdString();
        EXPECT_EQ(s.out.isEmpty(), !c.erro.isEmpty());
        if (c.erro.isEmpty())
            EXPECT_TRUE(s.linhas().contains("ITENS[1].QTDE=12.345.678.901,1234")) << s.out.toStdString();
    }
}

TEST(DanfeDadosCli, LineBreaksAndBackslashesAreEscaped)
{
    QTemporaryDir pasta;
    // &#xA; and &#xD; are XML references for LF and CR, and "\\n" puts a literal backslash and n
    // into the text. So the third item's name becomes Bot, LF, ao, backslash, n, CR.
    const Saida s = executa(fixturaAlterada(pasta, {{"<xProd>Botao</xProd>", "<xProd>Bot&#xA;ao\\n&#xD;</xProd>"},
                                                    {"<infCpl>Pedido 55;;Obs</infCpl>", "<infCpl>Pedido&#xA;55</infCpl>"}}));
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // LF comes out as \n, CR as \r and a backslash doubled. This keeps every value on one line and
    // keeps a literal "\n" distinct from a line break.
    EXPECT_TRUE(s.linhas().contains("ITENS[3].DESCRICAO=Bot\\nao\\\\n\\r")) << s.out.toStdString();
    EXPECT_TRUE(s.linhas().contains("DADOS_ADICIONAIS[3].INFORMACAO=Pedido\\n55")) << s.out.toStdString();
}

// A text longer than the NF-e layout allows refuses the file; one at the limit is read whole.
TEST(DanfeDadosCli, TextsLongerThanTheLayoutAllowsAreRefused)
{
    // The limits are 5000 characters for infCpl and 120 for xProd. 5000 is accepted, while 5001
    // and 121 are refused, naming the length and the maximum.
    const struct {
        QByteArray de, para;
        QByteArray erro;   // empty: accepted
    } casos[] = {
        {"<infCpl>Pedido 55;;Obs</infCpl>", "<infCpl>" + QByteArray(5000, 'x') + "</infCpl>", {}},
        {"<infCpl>Pedido 55;;Obs</infCpl>", "<infCpl>" + QByteArray(5001, 'x') + "</infCpl>",
         "o campo infCpl tem 5001 caracteres; o leiaute da NF-e admite no m\xC3\xA1ximo 5000\n"},
        {"<xProd>Botao</xProd>", "<xProd>" + QByteArray(121, 'x') + "</xProd>",
         "o campo xProd tem 121 caracteres; o leiaute da NF-e admite no m\xC3\xA1ximo 120\n"},
    };
    for (const auto& c : casos) {
        QTemporaryDir pasta;
        const Saida s = executa(fixturaAlterada(pasta, {{c.de, c.para}}));
        SCOPED_TRACE(c.erro.toStdString());
        // Same rule as above: exit 0 with empty standard error when accepted; exit 1, the message
        // at the end of standard error and empty output when refused.
        EXPECT_EQ(s.codigo, c.erro.isEmpty() ? 0 : 1);
        EXPECT_TRUE(c.erro.isEmpty() ? s.err.isEmpty() : s.err.endsWith(c.erro)) << s.err.toStdString();
        EXPECT_EQ(s.out.isEmpty(), !c.erro.isEmpty());
    }
}
