#include "shared/core/utf8_conversion.h"

#include "platform/file_error.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace morvel;

TEST(Utf8Conversion, EachKindOfInputBecomesUtf8WithMark) {
    test::TempFolder temp;
    const QByteArray expected = "\xEF\xBB\xBF" + QString::fromUtf8("Žluťoučký kůň\r\n").toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf8bom.txt", expected},
        {"utf8.txt", QString::fromUtf8("Žluťoučký kůň\r\n").toUtf8()},
        {"cp1250.txt", "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\n"},
        {"utf16le.txt", QByteArray("\xFF\xFE") +
                            QByteArray(reinterpret_cast<const char*>(QString::fromUtf8("Žluťoučký kůň\r\n").utf16()),
                                       15 * 2)},
    };
    for (const auto& c : cases) {
        temp.write(c.name, c.bytes);
        convert_file_to_utf8(temp.file(c.name));
        EXPECT_EQ(temp.read(c.name), expected) << c.name;
    }
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    EXPECT_THROW(convert_file_to_utf8(temp.file("none.txt")), FileError);
}
