#include "invoicing/core/control/stock_invoicing_record.h"
#include "invoicing/core/stock_billing/stock_billing_checks.h"

#include <gtest/gtest.h>

using namespace morvel::invoicing;

namespace {

// Settings that pass every check: bank data whole and the three fixed posting rows right.
StockInvoicingRecord sound_settings() {
    StockInvoicingRecord r = StockInvoicingRecord::defaults("C");
    r.country_code = "CZ65";
    r.bank_code = "0800";
    r.account_number = "19-2000145399";
    r.bank_name = "Česká spořitelna";
    r.other_groups_account = "604/900-01 009";
    r.rounding_account = "648/100-00 000";
    r.customer_account = "311/100-00";
    return r;
}

} // namespace

TEST(StockBillingChecks, AccountPatterns) {
    EXPECT_TRUE(is_revenue_account("604/100-01 001"));
    EXPECT_TRUE(is_customer_account("311/100-00"));
    for (const char* wrong : {"604/100-01001 ", "604/100-01 01", "604/100 01 001", "6O4/100-01 001", "", "604/100-01 0012"})
        EXPECT_FALSE(is_revenue_account(QString::fromUtf8(wrong))) << wrong;
    for (const char* wrong : {"311/100-0", "311/100-00 ", "311-100/00", "311/100-01 001"})
        EXPECT_FALSE(is_customer_account(QString::fromUtf8(wrong))) << wrong;
}

TEST(StockBillingChecks, BankDataStopsAtTheFirstFault) {
    struct Case {
        const char* country;
        const char* code;
        const char* account;
        const char* name;
        std::optional<BankField> field;
    };
    const Case cases[] = {
        {"CZ6", "", "", "", BankField::CountryCode},  // the country code first, though all else is wrong
        {"", "", "19-2000145399", "", BankField::BankCode},
        {"", "0800", "19-2000145399", "", BankField::BankName},
        {"", "0800", "", "Česká spořitelna", BankField::Account},
        {"", "0800", "19-2000145399", "Česká spořitelna", std::nullopt},
        {"CZ65", "0800", "19-2000145399", "Česká spořitelna", std::nullopt},
    };
    for (const Case& c : cases) {
        StockInvoicingRecord r = sound_settings();
        r.country_code = QString::fromUtf8(c.country);
        r.bank_code = QString::fromUtf8(c.code);
        r.account_number = QString::fromUtf8(c.account);
        r.bank_name = QString::fromUtf8(c.name);
        const auto fault = bank_data_fault(r);
        EXPECT_EQ(fault.has_value(), c.field.has_value()) << c.country << "|" << c.code << "|" << c.account;
        if (fault && c.field) {
            EXPECT_EQ(fault->field, *c.field);
        }
    }
    StockInvoicingRecord r = sound_settings();
    r.bank_code.clear();
    EXPECT_EQ(bank_data_fault(r)->message, "Není zadaný kód banky.");
}

TEST(StockBillingChecks, PostingSettingsListEveryFaultyRow) {
    StockInvoicingRecord r = sound_settings();
    EXPECT_TRUE(posting_setting_faults(r, "2601").isEmpty());  // empty rows 1-3 pass

    r.revenue_rows[0] = {"1", "9", ""};                // groups without an account
    r.revenue_rows[1] = {"10", "19", "604/200-01002"};  // a missing space
    r.revenue_rows[2] = {"20", "29", "604/300-01 003"};
    r.rounding_account.clear();                         // rows 4-6 may not stay blank
    EXPECT_TRUE(revenue_row_marked(r, 1));
    EXPECT_FALSE(revenue_row_marked(r, 0));  // a blank account of rows 1-3 shows no marker
    EXPECT_TRUE(revenue_row_marked(r, 4));

    const QStringList faults = posting_setting_faults(r, " ");
    EXPECT_EQ(faults, (QStringList{"Není zadané číslo účetního dokladu.", "Chybné zadání na řádku 1.",
                                   "Chybné zadání na řádku 2.", "Chybné zadání na řádku 5."}));
    EXPECT_EQ(posting_faults_message(faults.mid(1, 2)),
              "ZPRACOVÁNÍ NELZE SPUSTIT:\n\nChybné zadání na řádku 1.\nChybné zadání na řádku 2.");
}
