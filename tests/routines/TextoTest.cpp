/*
 * Table tests for the text routines: zero padding, accent removal, cleaning to one line, space
 * collapsing, splitting with trimming, and the numeric key filter. Each row is converted from
 * UTF-8 with u8, and the row's input is streamed on failure so the failing case is named.
 */
#include "routines/Texto.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The source literals are UTF-8, so fromUtf8 is needed for the accented rows to compare equal.
QString u8(const char* texto)
{
    return QString::fromUtf8(texto);
}

TEST(CompletaZeros, Casos)
{
    // Pads on the left to the width: "123" gains six zeros to reach 9. Input at or above the width
    // is returned unchanged.
    EXPECT_EQ(completaZeros(u8("123"), 9), u8("000000123"));
    EXPECT_EQ(completaZeros(u8("1234567890"), 9), u8("1234567890"));
    EXPECT_EQ(completaZeros(u8("123456789"), 9), u8("123456789"));
    EXPECT_EQ(completaZeros(QString(), 4), u8("0000"));
    // A zero or negative width adds nothing.
    EXPECT_EQ(completaZeros(u8("ab"), 0), u8("ab"));
    EXPECT_EQ(completaZeros(u8("ab"), -3), u8("ab"));
}

TEST(RemoveAcentos, Casos)
{
    // Besides plain accents, the table turns the ordinal marks into o and a, and § into "Par.".
    // Characters it does not list, such as è or €, pass through.
    const std::pair<const char*, const char*> casos[] = {
        {"áâãà ÁÂÃÀ", "aaaa AAAA"},
        {"éê ÉÊ í Í", "ee EE i I"},
        {"óõô ÓÕÔ úü ÚÜ", "ooo OOO uu UU"},
        {"Ação Çé", "Acao Ce"},
        {"n° 5, nº 6, 1ª", "no 5, no 6, 1a"},
        {"§ 2º", "Par. 2o"},
        {"d´água", "dagua"},
        {"è ñ ë €", "è ñ ë €"},                  // not in the table
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(removeAcentos(u8(texto)), u8(esperado)) << texto;
}

TEST(LimpaTexto, Casos)
{
    // The expectations pin the cleaning: accents are removed first, a CR LF pair or a run of CRs
    // becomes one space, tabs, bare LF and control bytes are dropped, and characters left outside
    // plain ASCII become a space, or "?" when they fall outside Windows-1252.
    const std::pair<const char*, const char*> casos[] = {
        {"  Ação\r\n  nº 5", "Acao no 5"},
        {"a\r\nb", "a b"},
        {"a \r\nb", "a b"},                      // a carriage return after a space is dropped
        {"a\tb\nc", "abc"},
        {"a\r\r\rb", "a b"},
        {"a\x01\x1f" "b", "ab"},
        {"fim   ", "fim "},                      // one trailing space may stay
        {"  ", ""},
        {"preço: 10 €", "preco: 10  "},
        {"è", " "},
        {"café\x7f", "cafe "},
        {"ő 😀 x", "? ? x"},                     // outside Windows-1252: what the 8-bit text holds
        {"\xc2\xa0" "a", " a"},                  // no-break space (160) is no space for the first pass
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(limpaTexto(u8(texto)), u8(esperado)) << texto;
}

TEST(RemoveEspacosDuplos, Casos)
{
    // Leading and trailing spaces, tabs and line breaks are trimmed. Inside the text, only runs of
    // plain spaces collapse.
    EXPECT_EQ(removeEspacosDuplos(u8("  a   b ")), u8("a b"));
    EXPECT_EQ(removeEspacosDuplos(u8("\t\r\na  b\r\n")), u8("a b"));
    EXPECT_EQ(removeEspacosDuplos(u8("a\t\tb")), u8("a\t\tb"));    // only spaces collapse inside
    EXPECT_EQ(removeEspacosDuplos(u8("a \t b")), u8("a \t b"));
    EXPECT_EQ(removeEspacosDuplos(u8("   ")), QString());
    EXPECT_EQ(removeEspacosDuplos(u8("\xc2\xa0" "a" "\xc2\xa0")), u8("\xc2\xa0" "a" "\xc2\xa0"));
}

TEST(SeparaTexto, Casos)
{
    struct Caso {
        const char* texto;
        char separador;
        QStringList esperado;
    };
    // Runs of separators give no empty items, and each item is trimmed of surrounding whitespace.
    const Caso casos[] = {
        {"a; b;;c;", ';', {"a", "b", "c"}},
        {"  um  |dois|  ", '|', {"um", "dois"}},
        {"sem separador", ';', {"sem separador"}},
        {";;;", ';', {}},
        {"", ';', {}},
        {"a\t;\r\nb", ';', {"a", "b"}},
        {"x y  z", ' ', {"x", "y", "z"}},
    };
    for (const Caso& caso : casos) {
        QStringList lista;
        separaTexto(u8(caso.texto), QChar::fromLatin1(caso.separador), lista);
        EXPECT_EQ(lista, caso.esperado) << caso.texto;
    }
    // The result is appended to the list passed in, and the list is not cleared first.
    QStringList lista{QStringLiteral("antes")};
    separaTexto(u8("depois"), u';', lista);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("antes"), QStringLiteral("depois")}));
}

TEST(FiltraTeclaNumerica, Casos)
{
    // The filter takes the key by reference. The lambda returns the possibly changed copy, where 0
    // means the key was rejected.
    auto filtra = [](QChar tecla, bool aceitaVirgula) {
        filtraTeclaNumerica(tecla, aceitaVirgula);
        return tecla;
    };
    for (char c = '0'; c <= '9'; ++c) {
        EXPECT_EQ(filtra(QChar::fromLatin1(c), false), QChar::fromLatin1(c));
        EXPECT_EQ(filtra(QChar::fromLatin1(c), true), QChar::fromLatin1(c));
    }
    // Backspace (8) is let through.
    EXPECT_EQ(filtra(QChar(8), false), QChar(8));
    EXPECT_EQ(filtra(u',', true), QChar(u','));
    // Superscript two and an Arabic-Indic digit are rejected, so only ASCII 0 to 9 count as
    // digits.
    for (char16_t c : {u',', u'.', u'-', u'a', u' ', u'\r', u'²', u'٣'})
        EXPECT_EQ(filtra(c, false), QChar(0)) << int(c);
    // A comma passes only when aceitaVirgula is true. Period and minus are never accepted.
    for (char16_t c : {u'.', u'-', u'a'})
        EXPECT_EQ(filtra(c, true), QChar(0)) << int(c);
}

} // namespace
