#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"
#include "ui_helpers.h"

#include <QClipboard>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace morvel;

namespace {

class KeyFilters : public ::testing::Test {
protected:
    void SetUp() override { apply_czech_formats(); }
};

QChar after_integer(QChar c, const QString& text, int mode, int max) {
    filter_integer_key(c, text, mode, max);
    return c;
}
QChar after_decimal(QChar c, const QString& text, int mode, int max, int decimals) {
    filter_decimal_key(c, text, mode, max, decimals);
    return c;
}

} // namespace

TEST_F(KeyFilters, IntegerCases) {
    struct Case {
        QChar key;
        const char* text;
        int mode;
        int max;
        bool passes;
    } cases[] = {
        {'-', "", 1, 7, true},    {'-', "12", 1, 7, false}, {'-', "", 2, 7, false},  {'5', "", 3, 7, false},
        {'-', "", 3, 7, true},    {'-', "-5", 3, 7, false}, {'4', "-123", 2, 3, false}, {'3', "12", 2, 3, true},
        {'a', "", 1, 7, false},   {QChar(8), "1234567", 2, 7, true}, {QChar(13), "1234567", 2, 7, true},
        {'8', "1234567", 2, 7, false}, {QChar(22), "1234567", 2, 7, false}, {'-', "5", 0, 7, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!after_integer(c.key, c.text, c.mode, c.max).isNull(), c.passes)
            << "key " << int(c.key.unicode()) << " into '" << c.text << "' mode " << c.mode;
}

TEST_F(KeyFilters, DecimalCases) {
    struct Case {
        QChar key;
        const char* text;
        bool passes;
    } cases[] = {
        {'3', "1,25", false}, {',', "125", true}, {'7', "12,5", true}, {',', "1,2", false}, {',', "", true},
        {'.', "12", false},   {'a', "", false},   {QChar(8), "1,25", true}, {'0', "123456789", false},
        {'0', "-12345678", true}, {QChar(0x159), "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!after_decimal(c.key, c.text, 1, 9, 2).isNull(), c.passes)
            << "key " << int(c.key.unicode()) << " into '" << c.text << "'";
}

TEST_F(KeyFilters, LengthFilter) {
    QChar letter('x');
    filter_length_key(letter, "abcde", 5);
    EXPECT_TRUE(letter.isNull());
    QChar back(8);
    filter_length_key(back, "abcde", 5);
    EXPECT_EQ(back, QChar(8));
    QChar fits('x');
    filter_length_key(fits, "abcd", 5);
    EXPECT_EQ(fits, QChar('x'));
}

TEST_F(KeyFilters, AttachedFilterGuardsTypingAndPasting) {
    QLineEdit edit;
    attach_decimal_filter(&edit, minus_first_only, 9, 2);
    morvel::test::type_keys(&edit, "12a,5.67");
    EXPECT_EQ(edit.text(), QStringLiteral("12,56"));
    edit.clear();
    QApplication::clipboard()->setText(QStringLiteral("-1x2,345"));
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(&edit, &paste);
    EXPECT_EQ(edit.text(), QStringLiteral("-12,34"));
}
