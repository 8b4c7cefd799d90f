// Reading the NF-e XML: elements by local name, the first child of a name, missing elements as empty text,
// "has content", text content in the program's 8-bit character set, and parse errors.
#include "document/DocumentoXml.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Goes through the same entry point as XML held in memory, so parse failures arrive as EXmlNFe
// from interpretar.
DocumentoXml documento(const char* xml)
{
    return DocumentoXml::interpretar(QByteArray(xml));
}

} // namespace

TEST(DocumentoXml, PathsByLocalNameTakeTheFirstChildOfEachName)
{
    // There are two vol elements and two namespace prefixes. The path must take the first vol, and
    // it must still find ide even though ide sits under a different namespace.
    const DocumentoXml doc = documento(
        "<n:nfeProc xmlns:n='urn:x' xmlns:o='urn:other'><n:NFe><n:infNFe>"
        "<n:transp><n:vol><n:qVol>1</n:qVol></n:vol><n:vol><n:qVol>2</n:qVol></n:vol></n:transp>"
        "<o:ide><o:tpNF>0</o:tpNF></o:ide>"
        "</n:infNFe></n:NFe></n:nfeProc>");
    const ElementoXml raiz = doc.raiz();
    EXPECT_EQ(raiz.nome(), "nfeProc");
    const ElementoXml infNFe = raiz.caminho(u"NFe/infNFe");
    ASSERT_TRUE(infNFe.existe());
    // The result is "1", not "2": each path step takes the first child with that name.
    EXPECT_EQ(infNFe.texto(u"transp/vol/qVol"), "1");
    // The namespace is not looked at.
    EXPECT_EQ(infNFe.texto(u"ide/tpNF"), "0");
    // Names are compared exactly.
    EXPECT_FALSE(infNFe.filho(u"IDE").existe());
}

TEST(DocumentoXml, MissingElementsReadAsEmptyAtAnyLevel)
{
    const DocumentoXml doc = documento("<NFe><infNFe><ide><tpNF>1</tpNF></ide></infNFe></NFe>");
    const ElementoXml infNFe = doc.raiz().filho(u"infNFe");
    EXPECT_EQ(infNFe.texto(u"ide/dEmi"), "");
    EXPECT_EQ(infNFe.texto(u"cobr/dup/nDup"), "");
    // The path's first step is absent. The element returned does not exist, and every accessor on
    // it answers empty or false instead of failing.
    const ElementoXml ausente = infNFe.caminho(u"entrega/CNPJ");
    EXPECT_FALSE(ausente.existe());
    EXPECT_FALSE(ausente.temConteudo());
    EXPECT_FALSE(ausente.primeiroFilho().existe());
    EXPECT_FALSE(ausente.proximoIrmao().existe());
    EXPECT_EQ(ausente.nome(), "");
}

TEST(DocumentoXml, HasContentMeansAtLeastOneChildNode)
{
    // Each child probes one kind of content: self-closing, an empty pair, whitespace only, text, a
    // child element and a comment.
    const DocumentoXml doc = documento("<r><vazio/><vazio2></vazio2><branco>  \n </branco><texto>x</texto>"
                                       "<filho><a/></filho><comentario><!-- c --></comentario></r>");
    const ElementoXml r = doc.raiz();
    EXPECT_FALSE(r.filho(u"vazio").temConteudo());
    EXPECT_FALSE(r.filho(u"vazio2").temConteudo());
    EXPECT_FALSE(r.filho(u"branco").temConteudo());   // whitespace is layout, as the DOM loads it
    EXPECT_EQ(r.texto(u"branco"), "");
    EXPECT_TRUE(r.filho(u"texto").temConteudo());
    EXPECT_TRUE(r.filho(u"filho").temConteudo());
    // A comment node alone counts as content.
    EXPECT_TRUE(r.filho(u"comentario").temConteudo());
    EXPECT_FALSE(r.filho(u"ausente").temConteudo());
}

TEST(DocumentoXml, TextContentJoinsAllTextBelowInOrder)
{
    // Direct text, text inside a child element and CDATA are joined in document order. CDATA
    // markup arrives as literal characters.
    const DocumentoXml doc = documento("<r><m>a<b>x</b>c<![CDATA[<d>]]></m><s> dois  espaços </s></r>");
    EXPECT_EQ(doc.raiz().texto(u"m"), "axc<d>");
    // Leading, trailing and doubled spaces are kept as written when the element has other text.
    EXPECT_EQ(doc.raiz().texto(u"s"), QString::fromUtf8(" dois  espaços "));
}

TEST(DocumentoXml, ChildElementsInDocumentOrder)
{
    // The text nodes and the comment among the children are skipped, so only elements are visited.
    const DocumentoXml doc = documento("<r>t<a/><!--c--><b/>u<c/></r>");
    QStringList nomes;
    for (ElementoXml e = doc.raiz().primeiroFilho(); e.existe(); e = e.proximoIrmao())
        nomes << e.nome();
    EXPECT_EQ(nomes, QStringList({"a", "b", "c"}));
}

TEST(DocumentoXml, TextIsWindows1252)
{
    // UTF-8 and character references both arrive; what the code page cannot hold becomes "?".
    const DocumentoXml doc = documento("<r><a>S\xC3\xA3o Jos\xC3\xA9 \xE2\x82\xAC</a><b>&#20013;&#22269;x</b>"
                                       "<c>&amp;#233;</c></r>");
    EXPECT_EQ(doc.raiz().texto(u"a"), QString::fromUtf8("São José €"));
    EXPECT_EQ(doc.raiz().texto(u"b"), "??x");
    // The parser decodes one level of escaping; the second level is the builder's business.
    EXPECT_EQ(doc.raiz().texto(u"c"), "&#233;");
}

TEST(DocumentoXml, DeclaredEncodingIsHonoured)
{
    // The bytes are single-byte Latin-1, so the declaration decides how they are read. The literal
    // is split after \xFA because "c" would otherwise extend the hex escape.
    const DocumentoXml doc = documento("<?xml version='1.0' encoding='ISO-8859-1'?><r>A\xE7\xFA" "car</r>");
    EXPECT_EQ(doc.raiz().texto(), QString::fromUtf8("Açúcar"));
    // Byte 0x80 is the euro sign in Windows-1252, so this case tells the two declared code pages
    // apart.
    const DocumentoXml windows = documento("<?xml version='1.0' encoding='windows-1252'?><r>\x80 A\xE7\xFA" "car</r>");
    EXPECT_EQ(windows.raiz().texto(), QString::fromUtf8("€ Açúcar"));
    // An encoding name the parser does not know is a parse error, not a fallback to a default.
    EXPECT_THROW(documento("<?xml version='1.0' encoding='x-desconhecida'?><r/>"), EXmlNFe);
}

TEST(DocumentoXml, MalformedDocumentsRaiseEXmlNFe)
{
    // Cases: empty and blank input, a mismatched tag, an unclosed tag, an undeclared entity, two
    // root elements, text with no root, and an undeclared prefix. Each must fail.
    const char* ruins[] = {
        "",
        "   ",
        "<NFe><infNFe></NFe>",
        "<NFe><infNFe>",
        "<NFe>&naoexiste;</NFe>",
        "<a/><b/>",
        "texto solto",
        "<p:NFe/>",
    };
    for (const char* xml : ruins)
        EXPECT_THROW(documento(xml), EXmlNFe) << '"' << xml << '"';
}

// No document type, so no entity can expand (nested "billion laughs") or read a file (external entity).
TEST(DocumentoXml, DoctypeAndEntityDeclarationsAreRefused)
{
    QTemporaryDir pasta;
    QFile segredo(pasta.filePath("segredo.txt"));
    ASSERT_TRUE(segredo.open(QIODevice::WriteOnly));
    segredo.write("SEGREDO");
    segredo.close();
    // Each entity from b to h repeats the previous one ten times. If declarations were honoured, h
    // would expand to ten million copies of a's text.
    const QByteArray risos = "<?xml version=\"1.0\"?>\n<!DOCTYPE NFe [\n <!ENTITY a \"rarararararararararararararara\">\n"
                             " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                             " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                             " <!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n <!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
                             " <!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">\n]>\n<NFe>&h;</NFe>";
    // A SYSTEM entity points at the file written above. If it were resolved, "SEGREDO" would
    // appear in the element text.
    const QByteArray externa = "<!DOCTYPE NFe [<!ENTITY x SYSTEM \"file://" + QFile::encodeName(segredo.fileName())
                               + "\">]><NFe>&x;</NFe>";
    // A bare DOCTYPE with no declarations is refused too, so the refusal rests on the declaration
    // itself, not on entity use.
    const QByteArray soDoctype = "<!DOCTYPE NFe><NFe>1</NFe>";
    for (const QByteArray& xml : {risos, externa, soDoctype}) {
        SCOPED_TRACE(xml.toStdString());
        try {
            DocumentoXml::interpretar(xml);
            ADD_FAILURE() << "sem erro";
        } catch (const EXmlNFe& e) {
            // Only the message prefix is compared, so EXmlNFe must keep this exact start for all
            // three inputs.
            EXPECT_TRUE(e.message().startsWith("o XML traz uma declaração DOCTYPE ou de entidade, que uma NF-e não tem"))
                << e.what();
        }
    }
}

TEST(DocumentoXml, UnreadableFileNamesTheFile)
{
    try {
        // The file does not exist, so loading fails before any parsing, and the message must name
        // the path.
        DocumentoXml::carregar("/nao/existe/35-nfe.xml");
        FAIL() << "no error";
    } catch (const EXmlNFe& e) {
        EXPECT_TRUE(e.message().contains("/nao/existe/35-nfe.xml")) << e.what();
    }
}

TEST(DocumentoXml, DeepNestingIsReadWithoutRecursion)
{
    // There are 200000 nested x elements. Parsing and texto must handle this depth, and texto on
    // "a" must still gather the text at the bottom.
    QByteArray xml = "<r><a>";
    for (int i = 0; i < 200000; ++i)
        xml += "<x>";
    xml += "fundo";
    for (int i = 0; i < 200000; ++i)
        xml += "</x>";
    xml += "</a></r>";
    const DocumentoXml doc = DocumentoXml::interpretar(xml);
    EXPECT_EQ(doc.raiz().texto(u"a"), "fundo");
}
