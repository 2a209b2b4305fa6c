// The demonstration ledger carried into 2027: the filings go on from the firm's own first page and
// the statements from its own model.
#include "demo/demo_firm.h"
#include "demo_ledger_year_end.h"
#include "demo_vat_filings.h"
#include "ledger/core/statements/business_statements.h"
#include "ledger/core/statements/statement_check.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <algorithm>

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

    // January 2027 holds the closed year's result on 431, awaiting approval: A.V. takes it, the
    // profit and loss of the new year does not. In crowns nothing differs; in thousands what
    // differs is rounding, which the adjustment settles.
    const ledger::StatementRequest request{2027, 1, false, ledger::previous_ledger_folder(data, "DEMO27")};
    const QList<ledger::StatementFigure> f = ledger::compute_business_statements(db_2027, request);
    EXPECT_EQ(ledger::statement_check_texts(db_2027, request, f).join('\n').toStdString(), "");
    const auto result_row = std::find_if(f.cbegin(), f.cend(), [](const ledger::StatementFigure& r) {
        return r.row.section == "P" && r.row.label.trimmed() == "A.V.";
    });
    ASSERT_NE(result_row, f.cend());
    const ledger::StatementAdjustment adjusted =
        ledger::adjust_business_statements(db_2027, {2027, 1, true, request.previous_ledger_folder});
    EXPECT_EQ(adjusted.refusal.join('\n').toStdString(), "");
    EXPECT_EQ(ledger::statement_check_texts(db_2027, {2027, 1, true, {}}, adjusted.figures).join('\n').toStdString(), "");
    const double on_431 =
        db_2027.scalar("SELECT TOTAL(Kcs_Dal) - TOTAL(Kcs_MD) FROM Uctovano WHERE Su = 431 AND Rok_zuctovani = 2027").toDouble();
    const double result_2026 =
        db_2026.scalar("SELECT TOTAL(Kcs_Dal) - TOTAL(Kcs_MD) FROM Uctovano WHERE Su BETWEEN 500 AND 699").toDouble();
    EXPECT_NEAR(on_431, result_2026, 0.005);
    EXPECT_NE(on_431, 0.0);
    EXPECT_NEAR(result_row->earlier_result, on_431, 0.005);
}
