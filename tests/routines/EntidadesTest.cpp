#include "routines/Entidades.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodificaEntidades, Casos)
{
    const std::pair<const char*, const char*> casos[] = {
        {"AT&amp;T", "AT&T"},
        {"&amp;amp;", "&amp;"},                  // one level only
        {"&amp;lt;", "<"},                       // later steps decode what earlier ones produced
        {"&amp;#233;", "é"},
        {"&#X26;", "&"},
        {"a #X26; b", "a  b"},
        {"linha&#xD;fim", "linha;fim"},
        {"&lt;b&gt; &quot;x&quot; &#39;y&#39;", "<b> \"x\" 'y'"},
        {"&aacute;&Aacute;&acirc;&Acirc;&atilde;&Atilde;&agrave;&Agrave;", "áÁâÂãÃàÀ"},
        {"&eacute;&Eacute;&ecirc;&Ecirc;&iacute;&Iacute;", "éÉêÊíÍ"},
        {"&oacute;&Oacute;&otilde;&Otilde;&ocirc;&Ocirc;", "óÓõÕôÔ"},
        {"&uacute;&Uacute;&uuml;&Uuml;&ccedil;&Ccedil;", "úÚüÜçÇ"},
        {"&AACUTE;", "&AACUTE;"},                // case-sensitive
        {"&nbsp;", "&nbsp;"},
        {"um<br />dois", "umdois"},
        {"P&#201;", "PÉ"},
        {"P&#201", "PÉ"},                        // at the very end the token has no closing character
        {"&#65;B", "AB"},
        {"&#65x", "A"},                          // the character after the digits goes with the token
        {"&#65 B", "AB"},
        {"&#999;", ""},
        {"&#0;x", "x"},
        {"&#12345;", "5;"},                      // four digits end the token
        {"&#0065;", "A;"},                       // four digits, so the ";" stays
        {"&#128;", "€"},                         // codes are Windows-1252 codes
        {"&#150;", "–"},
        {"&#255;", "ÿ"},
        {"&#65;&#65;&#66;", "AAB"},
        {"x&#65;y&#65;z", "xAyAz"},
        {"&#38;#65;", "A"},                      // a decoded "&" starts a new reference
        {"&#&#51;5;", "#"},                      // ... and so does a decoded digit
        {"&#35;&#35;", "##"},
        {"", ""},
        {"sem entidades", "sem entidades"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(decodificaEntidades(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
}

// An "&#" without a digit after it is stepped over and kept; what follows it is still decoded.
TEST(DecodificaEntidades, ReferenciaIlegivelNaoTrava)
{
    const std::pair<const char*, const char*> casos[] = {
        {"&#", "&#"},
        {"fim &#", "fim &#"},
        {"&#x41;", "&#x41;"},
        {"&#;&#65;", "&#;A"},
        {"&#&#&#66;", "&#&#B"},
        {"&#x&#&#", "&#x&#&#"},
        {"&#a &#66; &#", "&#a B &#"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(decodificaEntidades(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
}

TEST(DecodificaEntidades, TextoLongoDeReferencias)
{
    QString texto;
    QString esperado;
    for (int i = 0; i < 20000; ++i) {
        texto += QStringLiteral("&#%1;&#x;").arg(65 + i % 26);
        esperado += QChar(u'A' + i % 26) + QStringLiteral("&#x;");
    }
    EXPECT_EQ(decodificaEntidades(texto), esperado);
}

} // namespace
