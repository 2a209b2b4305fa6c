/*
 * Builds small journals for March 2026 and checks the VAT items derived from them, then the
 * printed lines made from those items. Items come from the VAT panel of a row, from postings on
 * the VAT account without a panel, or from accounts assigned to a code. The fixture's control
 * record names the VAT account, and the rules are rebuilt from it on each call.
 */
#include "ledger/core/vat/old_vat_basis.h"
#include "ledger/core/vat/old_vat_basis_print.h"
#include "recap_journal_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct OldBasisFixture : test::LedgerJournalFixture {
    LedgerControlRecord control;
    OldBasisFixture() { control.vat_account = 343; }

    // more is taken by value, so adding the document number does not touch the caller's hash.
    void row(int month, int document, int su, int au, QVariant debit, QVariant credit, QVariantHash more = {}) {
        more.insert("Doklad", document);
        add({month, 2026, 1, su, au, debit, credit, more});
    }
    // Reads control at the time of the call, so a test can change the VAT account between two
    // calls.
    QList<OldVatItem> items(const QList<VatRowAccount>& assigned = {}) {
        return old_vat_basis(db(), 2026, 3, 3, VatRowRules(control, {}), assigned);
    }
    QStringList printed(const QList<OldVatItem>& list) {
        QStringList out;
        for (const QStringList& line : old_vat_basis_lines(list, old_vat_basis_account(db(), 2026, 3, 3, VatRowRules(control, {}))))
            out << line.join('|');
        return out;
    }
};

bool has_line(const QStringList& lines, const QString& part) {
    for (const QString& l : lines)
        if (l.contains(part)) return true;
    return false;
}

} // namespace

TEST(OldVatBasis, ItemsOfTheDocumentsAndTheirWarnings) {
    OldBasisFixture f;
    // A sale whose panel has no base: computed from the tax and marked "P"; the VAT account took 200.
    f.row(3, 1, 311, 0, 1210.0, {}, {{"DPH22_kod", 1}, {"DPH22_Kcs", 210.0}, {"DPH22_zaklad", 0.0},
                                      {"Datum_zdanitelneho_plneni", QDate(2026, 4, 3)}, {"Dic", "CZ123"}});
    f.row(3, 1, 343, 21, {}, 200.0);
    // A posting on the VAT account without any panel code.
    f.row(3, 2, 343, 21, 50.0, {});
    // A code outside the allowed list.
    f.row(3, 3, 501, 0, 100.0, {}, {{"DPH22_kod", 999}, {"DPH22_Kcs", 21.0}, {"DPH22_zaklad", 100.0}});
    // Two VAT documents inside one accounting document make two items.
    f.row(3, 4, 501, 0, 100.0, {}, {{"DPH22_kod", 40}, {"DPH22_Kcs", 21.0}, {"DPH22_zaklad", 100.0}, {"DPH_Doklad", "FP1"}});
    f.row(3, 4, 501, 0, 200.0, {}, {{"DPH22_kod", 40}, {"DPH22_Kcs", 42.0}, {"DPH22_zaklad", 200.0}, {"DPH_Doklad", "FP2"}});

    // The items needing attention come first, with codes 101 and 102 of their own, then the sale
    // and the two purchases.
    const QList<OldVatItem> items = f.items();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].type, OldVatType::NotAllowed);
    EXPECT_EQ(items[0].code, 101);
    EXPECT_EQ(items[1].type, OldVatType::NoCode);
    EXPECT_EQ(items[1].code, 102);
    EXPECT_DOUBLE_EQ(items[1].vat_booked, 50);
    EXPECT_TRUE(items[1].base_given);  // no "P" on an item without a code
    EXPECT_EQ(items[2].type, OldVatType::Sale);
    // The tax of 210 at 21 percent gives 210 / 0.21 = 1000.
    EXPECT_DOUBLE_EQ(items[2].base, 1000);
    EXPECT_FALSE(items[2].base_given);
    EXPECT_DOUBLE_EQ(items[2].vat_booked, 200);
    EXPECT_EQ(items[3].panel_document, "FP1");
    EXPECT_EQ(items[4].panel_document, "FP2");

    const QStringList lines = f.printed(items);
    EXPECT_TRUE(has_line(lines, "DUPLIKOVANÉ DOKLADY"));
    EXPECT_TRUE(has_line(lines, "položky, které jsou na účtě DPH, ale nemají zápis na panelu"));
    // The panel says 210 but the VAT account took 200, so the booked amount is printed as a
    // warning.
    EXPECT_TRUE(has_line(lines, "POZOR: na účtě DPH zúčtována odlišná částka:|||||||200,00"));
    // Document 1 is posted in March, but its taxable date is 3 April.
    EXPECT_TRUE(has_line(lines, "POZOR: nesouhlasí datum zdanitelného plnění ! ! !"));
    EXPECT_TRUE(has_line(lines, "|1|1||3.4.2026|1 000,00|P|210,00|PR-??|...|...|...|"));
    EXPECT_TRUE(has_line(lines, "PRODEJE CELKEM:|||||1 000,00||210,00|"));
    // Bases 100 + 200 and taxes 21 + 42. The difference printed below is therefore 210 - 63 = 147.
    EXPECT_TRUE(has_line(lines, "NÁKUPY CELKEM:|||||300,00||63,00|"));
    // Sales less purchases; the code not allowed counts nowhere.
    EXPECT_TRUE(has_line(lines, "R O Z D Í L   D P H  prodeje - nákupy:|||||||147,00"));
    EXPECT_TRUE(has_line(lines, "Obrat DAL účtu 343 :"));
    // Account 343 has 50 on the debit side and 200 on the credit side: 50 - 200 = -150.
    EXPECT_TRUE(has_line(lines, "Zůstatek SU k 31.3.2026: -150,00 Kč"));

    // Without a VAT account the lines on its turnover and balance disappear altogether.
    f.control.vat_account = 0;
    const QStringList without = f.printed(f.items());
    EXPECT_FALSE(has_line(without, "Obrat DAL"));
    EXPECT_FALSE(has_line(without, "Zůstatek SU"));
}

TEST(OldVatBasis, AssignedAccountsTakeTheCustomsValueOfTheirText) {
    struct Case {
        const char* text;
        std::optional<double> jcd;
    };
    // The marker is matched without regard to case. In the case that closes too late, "dovoz "
    // takes 6 characters, "(JCD" 4 and the digits 20, so the bracket stands at 31.
    const Case cases[] = {
        {"dovoz (JCD12345) stroj", 12345},
        {"(jcd77)", 77},
        {"12345678901234567890123456(JCD5)", std::nullopt},  // the marker starts after character 25
        {"dovoz (JCD) bez částky", std::nullopt},            // an empty marker names no amount
        {"dovoz (JCD12345678901234567890) dlouhé", std::nullopt},  // closes after character 30
        {"bez označení", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(jcd_amount(c.text), c.jcd) << c.text;

    OldBasisFixture f;
    f.row(3, 7, 518, 0, 100.0, 10.0, {{"Text", "clo (JCD12345)"}});
    f.row(3, 8, 518, 0, 100.0, 10.0, {{"Text", "12345678901234567890123456(JCD5)"}});
    // Assigns account 518 to code 22, so these rows become items although they carry no panel
    // code.
    const QList<OldVatItem> items = f.items({{1, 22, 518, QString()}});
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0].assigned());
    EXPECT_EQ(items[0].code, 22);
    // The value in the text replaces the posted amount; without it the result would be 10 - 100 =
    // -90, as for the second item.
    EXPECT_DOUBLE_EQ(items[0].amount, 12345);
    EXPECT_DOUBLE_EQ(items[1].amount, -90);  // credit less debit without a value in the text
}
