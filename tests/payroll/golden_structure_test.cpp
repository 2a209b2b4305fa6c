// The tests' own structures of the ČSSZ filings refuse what the administration refuses: each kept
// document passes as it is and fails with one refused value put in its place.
#include "support/golden_file.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"
#include "employee_submission_structures.h"

#include <gtest/gtest.h>

using namespace morvel;

namespace {

// Pairs the file name of a kept document with the text of the structure it must satisfy. Both
// pointers refer to constants, so nothing here is owned or freed.
struct KeptFiling {
    const char* golden;
    const char* structure;
};

// Both REGZEC documents are held to one structure, so a change to kRegzecStructure has to keep the
// two of them valid. A document added here is tested for acceptance only; its refused values
// belong in the table of the second test.
const KeptFiling kept_filings[] = {
    {"PVPOJ25.xml", kPvpoj25Structure},     {"OZUSPOJ23.xml", kOzuspoj23Structure}, {"ELDP09.xml", kEldp09Structure},
    {"REGZEC_A1.xml", kRegzecStructure},    {"REGZEC_A5.xml", kRegzecStructure},    {"REGZELDOPL.xml", kRegzelDoplStructure},
};

// Validation reads the structure from a path, so its text is first written to structure.xsd in the
// given folder. Each call writes the same file name again, which lets one folder serve many
// structures in turn. An empty result means the document is valid.
QString kept_structure_errors(const test::TempFolder& temp, const char* structure, const QByteArray& bytes) {
    temp.write(QStringLiteral("structure.xsd"), QByteArray(structure));
    return test::schema_errors(bytes, temp.file(QStringLiteral("structure.xsd")));
}

} // namespace

TEST(KeptFilingStructures, EveryKeptDocumentSatisfiesItsStructure) {
    test::TempFolder temp;
    for (const KeptFiling& k : kept_filings) {
        const QByteArray bytes = test::golden_bytes(QStringLiteral("payroll"), QString::fromLatin1(k.golden));
        // An empty document ends the test at once, while a document that breaks its structure is
        // only recorded and the loop goes on to the others.
        ASSERT_FALSE(bytes.isEmpty()) << k.golden;
        // Comparing with an empty string, and not just testing for emptiness, makes a failure
        // print the validation errors.
        EXPECT_EQ(kept_structure_errors(temp, k.structure, bytes), QString()) << k.golden;
    }
}

// Each case starts from freshly read bytes and changes one place, so an error can come only from
// the refused value. The test asks for some error, not a particular one. A new case must therefore
// stay well-formed XML, as the one with &amp; does, or it would fail for the wrong reason.
TEST(KeptFilingStructures, ARefusedValueInAKeptDocumentFailsItsStructure) {
    const struct {
        const char* golden;
        const char* structure;
        // Has to match the document byte for byte. It may be just the start of a value: fir="Ji
        // becomes fir="2 Ji and the rest of the name stays. It may also take in a neighbouring
        // attribute, as pnu with cit does, to pick the place where the two stand together.
        const char* kept;     // a part of the kept document
        // Can be longer or shorter than the kept part, and can bring in a whole new element, as
        // the telefon put before email does.
        const char* refused;  // what takes its place
    } cases[] = {
        {"PVPOJ25.xml", kPvpoj25Structure, "<prijmeni>Novák</prijmeni>", "<prijmeni>Muñoz</prijmeni>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<prijmeni>Novák</prijmeni>", "<prijmeni>Novák 2</prijmeni>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<prijmeni>Novák</prijmeni>", "<prijmeni></prijmeni>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<jmeno>Eva</jmeno>", "<jmeno> Eva</jmeno>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<jmeno>Jan</jmeno>", "<jmeno>Jir\xCC\x8C\xC3\xAD</jmeno>"},  // ř as r and a háček
        {"PVPOJ25.xml", kPvpoj25Structure, "<prijmeni>Malá-Velká</prijmeni>", "<prijmeni>O’Brien</prijmeni>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<prijmeni>Mzdová</prijmeni>", "<prijmeni>Malá &amp; Velká</prijmeni>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<email>mzdy@farma.cz</email>",
         "<telefon>(+420) 495 000 111</telefon>\r\n<email>mzdy@farma.cz</email>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<PSC>39001</PSC>", "<PSC>110 00</PSC>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<vs>1234567890</vs>", "<vs>0012345678</vs>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<ulice>Polní</ulice>", "<ulice>Náměstí (dolní)</ulice>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<obec>Tábor</obec>", "<obec>Praha 1 </obec>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<kodOSSZ>711</kodOSSZ>", "<kodOSSZ>0711</kodOSSZ>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<mesic>3</mesic>", "<mesic>13</mesic>"},
        {"PVPOJ25.xml", kPvpoj25Structure, "<IC>12345678</IC>", "<IC>123 45 678</IC>"},
        {"OZUSPOJ23.xml", kOzuspoj23Structure, "<vs>1012345678</vs>", "<vs>0012345678</vs>"},
        {"OZUSPOJ23.xml", kOzuspoj23Structure, "<prijmeni>Šťastná</prijmeni>", "<prijmeni>Muñoz</prijmeni>"},
        {"OZUSPOJ23.xml", kOzuspoj23Structure, "<prijmeni>Mzdová</prijmeni>", "<prijmeni>Mzdová </prijmeni>"},
        {"OZUSPOJ23.xml", kOzuspoj23Structure, "<telefon>495 000 111</telefon>", "<telefon>(+420) 495 000 111</telefon>"},
        {"OZUSPOJ23.xml", kOzuspoj23Structure, "<kodOSSZ>711</kodOSSZ>", "<kodOSSZ>099</kodOSSZ>"},
        {"ELDP09.xml", kEldp09Structure, "pnu=\"39001\"", "pnu=\"110 00\""},
        {"ELDP09.xml", kEldp09Structure, "fir=\"Ji", "fir=\"2 Ji"},
        {"ELDP09.xml", kEldp09Structure, "str=\"Na V", "str=\"(Na) V"},
        {"REGZEC_A1.xml", kRegzecStructure, "sur=\"Novák\"", "sur=\"Muñoz\""},
        {"REGZEC_A1.xml", kRegzecStructure, "tit=\"Ing.\"", "tit=\"Ing. 2\""},
        {"REGZEC_A1.xml", kRegzecStructure, "nam=\"Novák\"", "nam=\"\""},
        {"REGZEC_A1.xml", kRegzecStructure, "pnu=\"39001\"", "pnu=\"390 01\""},
        {"REGZEC_A1.xml", kRegzecStructure, "num=\"12\"", "num=\"12 a\""},
        {"REGZEC_A1.xml", kRegzecStructure, "pnu=\"39001\" cit=\"Tábor\"", "pnu=\"39001\" cit=\"Ústí n/L.\""},
        {"REGZEC_A1.xml", kRegzecStructure, "municode=\"552046\"", "municode=\"55204\""},
        {"REGZEC_A1.xml", kRegzecStructure, "cnr=\"111\"", "cnr=\"0111\""},
        {"REGZEC_A1.xml", kRegzecStructure, "lead=\"A\"", "lead=\"a\""},
        {"REGZEC_A5.xml", kRegzecStructure, "oid=\"1234567\"", "oid=\"\""},
        {"REGZEC_A5.xml", kRegzecStructure, "dep=\"711\"", "dep=\"7110\""},
        {"REGZELDOPL.xml", kRegzelDoplStructure, "<kodPracovisteCSSZ>711<", "<kodPracovisteCSSZ>1110<"},
        {"REGZELDOPL.xml", kRegzelDoplStructure, "<kodFU>2200<", "<kodFU>1999<"},
        {"REGZELDOPL.xml", kRegzelDoplStructure, "<vs>1234567890</vs>", "<vs>12345 6789</vs>"},
    };
    test::TempFolder temp;
    for (const auto& c : cases) {
        QByteArray bytes = test::golden_bytes(QStringLiteral("payroll"), QString::fromLatin1(c.golden));
        // Guards the replacement below: for a part that is not there, indexOf would give -1 and
        // not a position.
        ASSERT_TRUE(bytes.contains(c.kept)) << c.golden << ": " << c.kept;
        // Only the first occurrence is replaced. The length is counted in bytes, as the document
        // is: <mesic>3</mesic> takes 16 bytes and makes way for the 17 of <mesic>13</mesic>, while
        // an accented letter counts as two in UTF-8.
        bytes.replace(bytes.indexOf(c.kept), qstrlen(c.kept), c.refused);
        EXPECT_NE(kept_structure_errors(temp, c.structure, bytes), QString()) << c.golden << ": " << c.refused;
    }
}
