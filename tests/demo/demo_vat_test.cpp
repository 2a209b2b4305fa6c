#include "demo/demo_firm.h"
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/vat/vat_control_run.h"
#include "ledger/core/vat/vat_return.h"
#include "platform/store/database.h"
#include "shared/core/vat_rates.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;

// The demonstration quarter's return, worked out by hand from its documents at 21 % and 12 %:
// the credit note takes 100 + 21 off row 1, the reverse charge is owed (row 10) and deducted
// (row 43) as is the acquisition (rows 3 and 43), the supply into another state is row 20 by its
// account, and the panel typed 1 Kč short is what row 40 and the control run see.
TEST(DemoVat, FirstQuarterGivesItsReturnAndOneDifference) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    const QString ledger = temp.file("root/data") + '/' + demo::demo_firm_folder() + "/Ucet";
    store::Database db(ledger);

    const ledger::VatReturnFields f = ledger::compute_vat_return(db, 2026, 1, 3, ledger::read_vat_row_accounts(db));
    const std::pair<const char*, const char*> expected[] = {
        {"1a", "900"},   {"1b", "189"},  {"2a", "500"},   {"2b", "60"},    {"3a", "1500"}, {"3b", "315"},
        {"10a", "5000"}, {"10b", "1050"}, {"20", "6000"},  {"25", "8000"},  {"40a", "2099"}, {"40b", "441"},
        {"41a", "300"},  {"41b", "36"},   {"43a", "6500"}, {"43b", "1365"}, {"46a", "1842"}, {"62", "1614"},
        {"63", "1842"},  {"64", "0"},     {"65", "228"},
    };
    for (const auto& [field, value] : expected) EXPECT_EQ(f.value(field).toStdString(), value) << field;

    const ledger::LedgerControlRecord control = ledger::LedgerControlRecord::load(ledger::ledger_control_path(ledger));
    const VatRateSet rates = statutory_vat_rates(2026);
    const ledger::VatRowRules rules(control, {rates.basic, rates.reduced1, rates.reduced2});
    const QList<ledger::VatDifference> found = ledger::vat_control_run(db, 2026, 1, 3, 0, rules);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].document, 254);
    EXPECT_DOUBLE_EQ(found[0].booked - found[0].panel, 1);
}
