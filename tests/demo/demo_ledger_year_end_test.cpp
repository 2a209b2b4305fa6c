// The demonstration ledger carried into 2027: the filings go on from the firm's own first page and
// the statements from its own model.
#include "demo/demo_firm.h"
#include "demo_ledger_year_end.h"
#include "demo_vat_filings.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;

TEST(DemoLedgerYearEnd, The2027VatReturnShowsThe2026FirstPageAndTheStatementsTheFirmsModel) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    const QString data = temp.file("root/data");
    ASSERT_EQ(test::carry_demo_ledger_into_2027(data), QString());

    store::Database db_2026(data + "/DEMO26/Ucet"), db_2027(data + "/DEMO27/Ucet");
    const test::DemoVatFilings filings_2026(data + "/DEMO26/Ucet", db_2026), filings_2027(data + "/DEMO27/Ucet", db_2027);
    const ledger::VatReturnFiling first = filings_2026.vat_return(1, 3, 2026, QDate(2026, 4, 20));
    const ledger::VatReturnFiling next = filings_2027.vat_return(1, 3, 2027, QDate(2027, 4, 20));
    ASSERT_FALSE(first.form.header.text("Dic").isEmpty());
    for (const QString& key : ledger::VatReturnHeader::text_keys())
        EXPECT_EQ(next.form.header.text(key).toStdString(), first.form.header.text(key).toStdString()) << key.toStdString();
    EXPECT_EQ(next.office_code, first.office_code);
    EXPECT_EQ(next.activity_code, first.activity_code);
    EXPECT_EQ(filings_2027.filer.sest_prijmeni, filings_2026.filer.sest_prijmeni);
    EXPECT_EQ(filings_2027.filer.sest_telef, filings_2026.filer.sest_telef);

    // The firm's statement model, row for row.
    const QList<store::Record> model_2026 = db_2026.query("SELECT * FROM VykazyH ORDER BY Pocitadlo").all();
    const QList<store::Record> model_2027 = db_2027.query("SELECT * FROM VykazyH ORDER BY Pocitadlo").all();
    ASSERT_FALSE(model_2026.isEmpty());
    ASSERT_EQ(model_2027.size(), model_2026.size());
    for (int i = 0; i < model_2026.size(); ++i) EXPECT_EQ(model_2027[i].values(), model_2026[i].values()) << i;
}
