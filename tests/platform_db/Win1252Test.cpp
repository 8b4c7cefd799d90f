#include "platform/text/Win1252.h"

#include <gtest/gtest.h>

namespace {

TEST(TextWin1252, CodesOfTheCharactersThatDifferFromLatin1)
{
    struct Case { char16_t c; int code; };
    const Case cases[] = {
        {u'A', 0x41}, {u'ç', 0xE7}, {u'Á', 0xC1}, {u'ÿ', 0xFF}, {u'\u00A0', 0xA0},
        {u'€', 0x80}, {u'‚', 0x82}, {u'Š', 0x8A}, {u'Œ', 0x8C}, {u'Ž', 0x8E}, {u'“', 0x93}, {u'”', 0x94},
        {u'–', 0x96}, {u'—', 0x97}, {u'™', 0x99}, {u'Ÿ', 0x9F},
        {u'\u0081', 0x81}, {u'\u009D', 0x9D},        // unassigned bytes keep their C1 control
        {u'中', '?'}, {u'\u0080', '?'}, {u'Ā', '?'},  // not in the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.c));
        EXPECT_EQ(win1252Code(QChar(c.c)), c.code);
    }
}

TEST(TextWin1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWin1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(u'€'));
    EXPECT_EQ(text[0xE3], QChar(u'ã'));
    EXPECT_EQ(toWin1252(text), all);
}

TEST(TextWin1252, ForeignCharactersBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(toWin1252(u"ção €"), QByteArray("\xE7\xE3o \x80"));
    EXPECT_EQ(toWin1252(u"a中b"), QByteArray("a?b"));
    EXPECT_EQ(toWin1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));   // one emoji, two UTF-16 units
    EXPECT_EQ(toWin1252(u""), QByteArray());
}

} // namespace
