#include "platform/code_page.h"

#include <gtest/gtest.h>

using morvel::CodePage;

TEST(CodePage, CzechLettersRoundTripInBothCodePages) {
    const QString text = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉÚŮŤĎŇ");
    for (CodePage page : {CodePage::Windows1250, CodePage::Cp852}) {
        const QByteArray bytes = morvel::to_code_page(text, page);
        EXPECT_EQ(bytes.size(), text.size());
        EXPECT_EQ(morvel::from_code_page(bytes, page), text);
    }
}

TEST(CodePage, KnownBytesOfEachCodePage) {
    EXPECT_EQ(morvel::to_code_page(QString::fromUtf8("čŘ€"), CodePage::Windows1250), QByteArray("\xE8\xD8\x80"));
    EXPECT_EQ(morvel::to_code_page(QString::fromUtf8("čŘ"), CodePage::Cp852), QByteArray("\x9F\xFC"));
    EXPECT_EQ(morvel::from_code_page("\x8A\x9E", CodePage::Windows1250), QString::fromUtf8("Šž"));
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(morvel::to_code_page(QString::fromUtf8("a€b"), CodePage::Cp852), QByteArray("a?b"));
    EXPECT_EQ(morvel::to_code_page(QString::fromUtf8("日本"), CodePage::Windows1250), QByteArray("??"));
    EXPECT_EQ(morvel::to_code_page(QString::fromUtf8("x😀y"), CodePage::Windows1250), QByteArray("x?y"));
    EXPECT_TRUE(morvel::to_code_page(QString(), CodePage::Windows1250).isEmpty());
}
