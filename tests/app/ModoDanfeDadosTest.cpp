// The support command "varnek --danfe-dados XML": the records of one file as NAME=value lines in UTF-8.
#include "document/DanfeTeste.h"

#include "ModoDanfeDados.h"
#include "document/LayoutDanfe.h"

#include <QIODevice>

#include <gtest/gtest.h>

namespace {

struct Saida {
    int codigo = 0;
    QByteArray out;
    QByteArray err;
    QList<QByteArray> linhas() const { return out.split('\n'); }
};

Saida executa(const QString& arquivo)
{
    Saida s;
    {
        QTextStream out(&s.out, QIODevice::WriteOnly);
        QTextStream err(&s.err, QIODevice::WriteOnly);
        s.codigo = danfeDadosMain(arquivo, out, err);
    }
    return s;
}

} // namespace

TEST(DanfeDadosCli, HeaderFieldsInRecordOrderThenItemsThenLines)
{
    const Saida s = executa(fixturaNFe("nfe-layout-antigo.xml"));
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.isEmpty());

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
    ASSERT_EQ(linhas.takeLast(), "");   // the output ends with a line break
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_TRUE(linhas[i].startsWith(esperado[i])) << linhas[i].toStdString() << " / " << esperado[i].toStdString();

    // Values exactly as stored, blanks included; no order row, so the row's fields are empty or zero.
    EXPECT_TRUE(linhas.contains("ENT_SAI_NOVO=0"));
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
    EXPECT_EQ(linhas.mid(linhas.size() - 5),
              QList<QByteArray>({"DADOS_ADICIONAIS[1].INFORMACAO=Lei 123", "DADOS_ADICIONAIS[2].INFORMACAO=Art. 4",
                                 "DADOS_ADICIONAIS[3].INFORMACAO=Pedido 55", "DADOS_ADICIONAIS[4].INFORMACAO=",
                                 "DADOS_ADICIONAIS[5].INFORMACAO=Obs"}));
}

TEST(DanfeDadosCli, OutputIsUtf8)
{
    const Saida s = executa(fixturaNFe("nfe-estrangeiro-simples.xml"));
    ASSERT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.linhas().contains("EMIT_NOME=CAF\xC3\x89 & CIA"));
    EXPECT_TRUE(s.linhas().contains("NATOPER=Exporta\xC3\xA7\xC3\xA3o"));
    EXPECT_TRUE(s.linhas().contains("TPFRETE_NOVO=9 - Sem Frete"));
}

TEST(DanfeDadosCli, RefusalsGoToStandardErrorWithAnErrorCode)
{
    const Saida homologacao = executa(amostraNFe("mod55-nfe.xml"));
    EXPECT_NE(homologacao.codigo, 0);
    EXPECT_TRUE(homologacao.out.isEmpty());
    EXPECT_EQ(homologacao.err, "O sistema n\xC3\xA3o imprime Danfe no modo FastReport quando o ambiente da nota n\xC3\xA3o "
                               "est\xC3\xA1 homologado, mude para o modo Rave at\xC3\xA9 obter a homologa\xC3\xA7\xC3\xA3o!\n");

    const Saida ausente = executa("/nao/existe/nota.xml");
    EXPECT_NE(ausente.codigo, 0);
    EXPECT_TRUE(ausente.out.isEmpty());
    EXPECT_TRUE(ausente.err.contains("/nao/existe/nota.xml"));

    const Saida invalido = executa(qEnvironmentVariable("VARNEK_SOURCE_DIR") + "/tests/document/CMakeLists.txt");
    EXPECT_NE(invalido.codigo, 0);
    EXPECT_TRUE(invalido.out.isEmpty());
    EXPECT_FALSE(invalido.err.isEmpty());
}
