// The tests' own structures of the tax portal's filings refuse what the portal refuses: each kept
// document passes as it is and fails with one refused value put in its place.
#include "support/filing_readback.h"
#include "support/golden_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;

TEST(KeptTaxFilingStructures, EachKeptDocumentPassesAndARefusedValueInItFails) {
    const struct {
        const char* form;
        const char* kept;     // a part of the kept document
        const char* refused;  // what takes its place, or null for the document as kept
    } cases[] = {
        {"DPHDP3", "", nullptr},
        {"DPHDP3", "c_okec=\"01500\"", "c_okec=\"0\""},
        {"DPHDP3", "c_okec=\"01500\"", "c_okec=\"1234567\""},
        {"DPHDP3", "c_ufo=\"452\"", "c_ufo=\"452\" c_pracufo=\"20011\""},
        {"DPHDP3", "psc=\"37001\"", "psc=\"370 01\""},
        {"DPHDP3", "c_pop=\"123\"", "c_pop=\"12.5\""},
        {"DPHDP3", "dapdph_forma=\"B\"", "dapdph_forma=\"X\""},
        {"DPHDP3", "dic=\"12345678\"", "dic=\"CZ12345678\""},
        {"DPHKH1", "", nullptr},
        {"DPHKH1", "vatid_dod=\"123456789\"", "vatid_dod=\"12345678\""},
        {"DPHKH1", "vatid_dod=\"123456789\"", "vatid_dod=\"123 456 789\""},
        {"DPHKH1", "k_stat=\"DE\"", "k_stat=\"GR\""},
        {"DPHKH1", "psc=\"37001\"", "psc=\"370 01\""},
        {"DPHKH1", "zdph_44=\"N\"", "zdph_44=\"X\""},
        {"DPHKH1", "dic_odb=\"11111111\"", "dic_odb=\"CZ11111111\""},
        {"DPHKH1", "zakl_dane1=\"1500.26\"", "zakl_dane1=\"1500,26\""},
        {"DPHSHV", "", nullptr},
        {"DPHSHV", "c_vat=\"U12345678\"", "c_vat=\"12345678\""},
        {"DPHSHV", "k_stat=\"SK\" c_vat=\"1234567890\"", "k_stat=\"\" c_vat=\"\""},
        {"DPHSHV", "k_stat=\"AT\"", "k_stat=\"CZ\""},
        {"DPHSHV", "c_vat=\"1234567890\"", "c_vat=\"1234.567890\""},
        {"DPHSHV", "k_pln_eu=\"3\"", "k_pln_eu=\"4\""},
        {"DPHSHV", "psc=\"37001\"", "psc=\"370 01\""},
    };
    test::TempFolder temp;
    for (const auto& c : cases) {
        const QString form = QString::fromLatin1(c.form);
        QByteArray bytes = test::golden_bytes(QStringLiteral("ledger"), form + QStringLiteral(".xml"));
        ASSERT_TRUE(bytes.contains(c.kept)) << c.form << ": " << c.kept;
        if (c.refused) bytes.replace(bytes.indexOf(c.kept), qstrlen(c.kept), c.refused);
        temp.write(QStringLiteral("filing.xml"), bytes);
        const QString faults = test::structure_faults(form, temp.file(QStringLiteral("filing.xml")));
        if (c.refused)
            EXPECT_NE(faults, QString()) << c.form << ": " << c.refused;
        else
            EXPECT_EQ(faults, QString()) << c.form;
    }
}
