#include "shared/core/xml/xml_file.h"
#include "shared/core/xml/xml_writer.h"

#include "platform/file_error.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::xml;

TEST(XmlWriter, WritesOneElementOrTagPerLineWithCrLfAfterAByteOrderMark) {
    XmlWriter w;
    w.open("doklad", {{"xmlns", "http://example.cz/A"}});
    w.empty("VENDOR", {{"productName", "Morvel"}, {"productVersion", "1.0"}});
    w.element("nazev", QString::fromUtf8("Žito & syn <s.r.o.> \"U mlýna\""));
    w.element("prazdny", QString());
    w.element("castka", qint64(-1234));
    w.close();
    const QByteArray expected = "\xEF\xBB\xBF"
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<doklad xmlns=\"http://example.cz/A\">\r\n"
                                "<VENDOR productName=\"Morvel\" productVersion=\"1.0\"/>\r\n" +
                                QString::fromUtf8("<nazev>Žito &amp; syn &lt;s.r.o.&gt; &quot;U mlýna&quot;</nazev>\r\n")
                                    .toUtf8() +
                                "<prazdny></prazdny>\r\n"
                                "<castka>-1234</castka>\r\n"
                                "</doklad>\r\n";
    EXPECT_EQ(w.bytes(), expected);
}

TEST(XmlWriter, AwkwardValuesComeBackWholeInEitherEncoding) {
    const QString values[] = {
        QString::fromUtf8("a & b < c > d \"e\" 'f'"),
        QString::fromUtf8("dva\r\nřádky\tse zarážkou"),
        QString::fromUtf8("Příliš žluťoučký kůň € ł"),
        QString::fromUtf8("mimo kódovou stránku: Ω ß 😀"),
        QStringLiteral("&amp; už jednou"),
    };
    for (const auto encoding : {XmlEncoding::Utf8WithBom, XmlEncoding::Windows1250}) {
        for (const auto& value : values) {
            XmlWriter w(encoding);
            w.open("koren");
            w.element("text", value);
            w.empty("udaj", {{"hodnota", value}});
            w.close();
            const QByteArray bytes = w.bytes();
            EXPECT_EQ(bytes.count('\n'), 5) << value.toStdString();
            const test::XmlNode root = test::read_xml(bytes);
            EXPECT_EQ(root.at("text"), value);
            EXPECT_EQ(root.child("udaj")->attributes.value("hodnota"), value);
        }
    }
    XmlWriter cp1250(XmlEncoding::Windows1250);
    cp1250.open("k");
    cp1250.element("t", QString::fromUtf8("Čech Ω"));
    cp1250.close();
    const QByteArray bytes = cp1250.bytes();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"));
    EXPECT_TRUE(bytes.contains("<t>\xC8" "ech &#937;</t>"));
}

TEST(XmlWriter, RefusesWhatNoXmlCanCarryAndAnUnfinishedDocument) {
    XmlWriter w;
    w.open("koren");
    try {
        w.element("jmeno", QStringLiteral("Nov\x01k"));
        FAIL() << "a control character was written";
    } catch (const XmlError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("„jmeno“")));
    }
    EXPECT_THROW(w.bytes(), XmlError);
    w.close();
    EXPECT_NO_THROW(w.bytes());
    EXPECT_THROW(w.close(), XmlError);
}

TEST(XmlFile, PutsAWellFormedDocumentInPlaceAndLeavesNothingOtherwise) {
    test::TempFolder temp;
    XmlWriter w;
    w.open("koren");
    w.element("a", QStringLiteral("1"));
    w.close();
    const QString path = temp.file("vystup.xml");
    temp.write("vystup.xml", "stary obsah");

    save_xml_file(path, w.bytes());
    EXPECT_EQ(temp.read("vystup.xml"), w.bytes());

    EXPECT_FALSE(well_formedness_error("<a><b></a>").isEmpty());
    EXPECT_THROW(save_xml_file(path, "<a><b></a>"), XmlError);
    EXPECT_EQ(temp.read("vystup.xml"), w.bytes());
    EXPECT_THROW(save_xml_file(temp.file("chybi/vystup.xml"), w.bytes()), FileError);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vystup.xml"});
}
