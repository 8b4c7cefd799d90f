// The HTML export of texts a template author or the ERP wrote: whatever they hold, the document parses and stays
// without scripts or event attributes.
#include "reports/ExportacaoHtml.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

// A hostile string is used as a text line, the font family and the title at once; the output must
// still parse as XML and contain no script elements or event attributes.
TEST(ExportacaoHtml, FontNamesTextsAndTitleCannotBreakOutOfTheirPlace)
{
    const QString hostil = QStringLiteral("A'B\"><script>alert(1)</script><img src=x onerror=alert(2)>;}%2 &amp; \\");
    ItemPreparado texto;
    texto.area = QRectF(10, 10, 80, 10);
    texto.linhas = {hostil, QStringLiteral("linha \" ' < > &")};
    texto.alturaLinha = 4;
    texto.fonte.familia = hostil;
    texto.fonte.tamanho = 9;
    RelatorioPreparado relatorio;
    relatorio.paginas.append(PaginaPreparada{});
    relatorio.paginas[0].itens << texto;

    // The same hostile string is also passed as the document title.
    const QByteArray html = exportarHtml(relatorio, hostil);
    EXPECT_FALSE(html.contains("<script")) << html.constData();

    QXmlStreamReader leitor(html);
    QStringList textos, estilos;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement()) {
            EXPECT_NE(leitor.name(), u"script");
            for (const QXmlStreamAttribute& atributo : leitor.attributes()) {
                EXPECT_FALSE(atributo.name().startsWith(u"on")) << atributo.name().toString().toStdString();
                // Only these four attribute names may appear anywhere in the document.
                EXPECT_TRUE(QStringList({"style", "class", "id", "charset"}).contains(atributo.name().toString()))
                    << atributo.name().toString().toStdString();
                if (atributo.name() == u"style")
                    estilos << atributo.value().toString();
            }
        } else if (leitor.isCharacters() && !leitor.isWhitespace()) {
            textos << leitor.text().toString();
        }
    }
    ASSERT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    // The title comes first, then the item's two lines, each read back exactly as given, so
    // escaping loses nothing.
    EXPECT_EQ(textos, QStringList({hostil, hostil, QStringLiteral("linha \" ' < > &")}));
    // The font name is one CSS string: none of its quotes, semicolons or braces is left bare in the style.
    const QStringList comFonte = estilos.filter(QStringLiteral("font-family:"));
    ASSERT_EQ(comFonte.size(), 2);
    // The name is written with CSS hex escapes, each closed by a blank: ' as \27, " as \22, > as
    // \3e, < as \3c, ( as \28 and ) as \29.
    EXPECT_TRUE(comFonte[0].contains(QStringLiteral("font-family:'A\\27 B\\22 \\3e \\3c script\\3e alert\\28 1\\29 "))) << comFonte[0].toStdString();
    // Cutting at the next bare quote works only because every quote inside the name is escaped.
    const QString valor = comFonte[0].section(QStringLiteral("font-family:'"), 1).section(QLatin1Char('\''), 0, 0);
    for (const QChar c : {u'"', u';', u'}', u'<', u'>', u'%'})
        EXPECT_FALSE(valor.contains(c)) << valor.toStdString();
    // The quoted family is followed by a sans-serif fallback and the 9-point size set above.
    EXPECT_TRUE(comFonte[0].contains(QStringLiteral("',sans-serif;font-size:9pt;")));
}
