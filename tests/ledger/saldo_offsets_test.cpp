#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/saldo/offsets/offset_letter_print.h"
#include "ledger/core/saldo/offsets/offset_posting.h"
#include "platform/report/page_output.h"
#include "platform/report/report_document.h"
#include "platform/report_fixture.h"
#include "platform/store/database.h"
#include "recap_journal_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// Partner 120 is a customer and a supplier: two receivables, a payable, an advance paid to it
// and an overpayment from it; partner 7's items stay out.
struct OffsetFixture : test::LedgerJournalFixture {
    LedgerControlRecord control;

    OffsetFixture() {
        control.customer_vat_accounts[0] = 311;
        control.supplier_other_accounts[0] = 325;
        save_control();
        const struct {
            int su, partner;
            double cfa;
            QVariant md, dal;
        } rows[] = {
            {311, 120, 1000, 1000.0, {}}, {311, 120, 1001, 500.0, {}},  {311, 120, 1001, 0.0, {}},
            {325, 120, 2000, {}, 1200.0}, {325, 120, 2001, 300.0, {}},  {311, 120, 1002, {}, 50.0},
            {311, 120, 1003, 80.0, {}},   {311, 120, 1003, {}, 80.0},   {311, 7, 1000, 999.0, {}},
            {501, 120, 1000, 77.0, {}},
        };
        int batch = 1;
        for (const auto& r : rows)
            add({3, 2026, batch++ % 5 + 1, r.su, 0, r.md, r.dal,
                 {{QStringLiteral("Dod_odb"), r.partner}, {QStringLiteral("Cfa"), r.cfa}}});
    }

    void save_control() { control.save(session.ledgerFolder + QStringLiteral("/rid_ucet.idx")); }
    int journal_rows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(); }

    OffsetRequest request(const OffsetItems& items) {
        OffsetRequest q;
        q.month = QStringLiteral("3");
        q.document = QStringLiteral("777");
        q.date = DateValue::fromYmd(2026, 3, 31);
        q.year = 2026;
        q.receivables = {items.receivables[0], items.receivables[1]};
        q.payables = {items.payables[1]};
        q.customer_address = {QStringLiteral("Statek Horní"), QString(), QString(), QString()};
        q.supplier_address = {QStringLiteral("Statek Horní dodávky"), QString(), QString(), QString()};
        return q;
    }
};

QStringList lines(const std::vector<OffsetItem>& items) {
    QStringList out;
    for (const OffsetItem& i : items) out << i.line();
    return out;
}

} // namespace

TEST(Offsets, OpenItemsOfThePartnerOnEachSide) {
    OffsetFixture f;
    const auto items = load_offset_items(f.db(), f.control, 120, 120);
    ASSERT_TRUE(items);
    // An advance paid to the supplier is a receivable, an overpayment of the customer a payable.
    EXPECT_EQ(lines(items->receivables), QStringList({"  120         1000 311/000-00       1 000,00",
                                                      "  120         1001 311/000-00         500,00",
                                                      "  120         2001 325/000-00         300,00"}));
    EXPECT_EQ(lines(items->payables), QStringList({"  120         1002 311/000-00          50,00",
                                                   "  120         2000 325/000-00       1 200,00"}));
    const auto split = load_offset_items(f.db(), f.control, 7, 120);
    EXPECT_EQ(lines(split->receivables), QStringList({"    7         1000 311/000-00         999,00"}));
    EXPECT_EQ(split->payables.size(), 2u);
}

TEST(Offsets, SideTotalsCountsAndAmountChanges) {
    EXPECT_EQ(offset_count_text(0), QStringLiteral("0 položek"));
    EXPECT_EQ(offset_count_text(1), QStringLiteral("1  položka"));
    EXPECT_EQ(offset_count_text(4), QStringLiteral("4  položky"));
    EXPECT_EQ(offset_count_text(5), QStringLiteral("5  položek"));
    EXPECT_EQ(offset_total_text(1500), QStringLiteral("       1 500,00 Kč"));
    EXPECT_FALSE(offset_can_post(1500, 1200));
    EXPECT_TRUE(offset_can_post(1200, 1200.0004));
    EXPECT_FALSE(offset_can_post(0, 0));
    // Receivables of 1000 and 500 against a payable of 1200: the 500 is lowered to 200.
    EXPECT_EQ(offset_amount_levelled(500, 1200 - 1500), std::optional<double>(200));
    EXPECT_EQ(offset_amount_levelled(300, 1200 - 1500), std::nullopt);
    EXPECT_EQ(offset_amount_levelled(1200, 1500 - 1200), std::nullopt);
    EXPECT_FALSE(offset_amount_allowed(500, 600));
    EXPECT_TRUE(offset_amount_allowed(500, 400));
    EXPECT_TRUE(offset_amount_allowed(500, 500));
}

TEST(Offsets, PostingCreditsReceivablesAndDebitsPayablesOnceInTheNextBatch) {
    OffsetFixture f;
    OffsetItems items = *load_offset_items(f.db(), f.control, 120, 120);
    OffsetRequest q = f.request(items);
    q.receivables[1].amount = *offset_amount_levelled(500, 1200 - 1500);
    const OffsetOutcome out = post_offset(f.db(), f.control, q);
    ASSERT_TRUE(out.posting.posted()) << out.message().toStdString();
    EXPECT_EQ(out.posting.row_ids.size(), 3);
    store::Query rows = f.db().query(
        QStringLiteral("SELECT Su, Cfa, Kcs_MD, Kcs_Dal, Kcs, Davka, Doklad, Text, Puvod, A1, Dod_odb, Rok_zuctovani "
                       "FROM Uctovano WHERE Doklad = 777 ORDER BY Pocitadlo"));
    QStringList written;
    while (rows.next()) {
        EXPECT_EQ(rows.value(5).toInt(), 6);  // batches 1-5 were taken in March
        EXPECT_EQ(rows.value(7).toString(), QStringLiteral("zápočet"));
        EXPECT_EQ(rows.value(8).toString(), QStringLiteral("zápočty"));
        EXPECT_EQ(rows.value(10).toInt(), 120);
        EXPECT_EQ(rows.value(11).toInt(), 2026);
        written << QStringLiteral("%1/%2 %3 %4 %5 %6")
                       .arg(rows.value(0).toInt())
                       .arg(rows.value(1).toDouble())
                       .arg(rows.value(2).toDouble())
                       .arg(rows.value(3).toDouble())
                       .arg(rows.value(4).toDouble())
                       .arg(rows.value(9).toString());
    }
    EXPECT_EQ(written, QStringList({"311/1000 0 1000 1000 Statek Horní", "311/1001 0 200 200 Statek Horní",
                                    "325/2000 1200 0 1200 Statek Horní dodávky"}));
    const OffsetItems after = *load_offset_items(f.db(), f.control, 120, 120);
    EXPECT_EQ(lines(after.receivables), QStringList({"  120         1001 311/000-00         300,00",
                                                     "  120         2001 325/000-00         300,00"}));
}

TEST(Offsets, RefusalsWriteNothing) {
    OffsetFixture f;
    const OffsetItems items = *load_offset_items(f.db(), f.control, 120, 120);
    f.control.closed_months[4] = true;
    f.save_control();
    const int before = f.journal_rows();
    using F = OffsetOutcome::Field;
    const struct {
        QString month, document;
        bool equal;
        F field;
        QString message;
    } cases[] = {
        {"", "777", true, F::Month, "Nezadali jste měsíc zúčtování."},
        {"13", "777", true, F::Month, "Měsíc je chybně zadaný - opravte ho."},
        {"0", "777", true, F::Month, "Měsíc je chybně zadaný - opravte ho."},
        {"4", "777", true, F::Month, "POZOR: tento měsíc je již uzavřený !!!"},
        {"3", "", true, F::Document, "Nezadali jste číslo účetního dokladu."},
        {"3", "777", false, F::None, "Pohledávky a závazky vybrané pro zápočet se nerovnají."},
    };
    for (const auto& c : cases) {
        OffsetRequest q = f.request(items);
        q.month = c.month;
        q.document = c.document;
        if (c.equal) q.receivables[1].amount = 200;
        const OffsetOutcome out = post_offset(f.db(), f.control, q);
        EXPECT_FALSE(out.posting.posted()) << c.message.toStdString();
        EXPECT_EQ(out.field, c.field) << c.message.toStdString();
        EXPECT_EQ(out.message(), c.message);
    }
    // The month closed by another program after the window read the record.
    OffsetRequest q = f.request(items);
    q.receivables[1].amount = 200;
    LedgerControlRecord stale = f.control;
    f.control.closed_months[3] = true;
    f.save_control();
    q.month = QStringLiteral("3");
    stale.closed_months[3] = false;
    EXPECT_EQ(post_offset(f.db(), stale, q).posting.status, PostingResult::Status::ClosedMonth);
    EXPECT_EQ(f.journal_rows(), before);
}

TEST(Offsets, LetterLinesAreFilledWithDotsToThirtyCharacters) {
    const struct {
        double cfa, amount;
        const char* line;
    } cases[] = {
        {2026003, 6000, "FA č. 2026003: ............ 6 000,00 Kč"},
        {123456789012, 1234567.89, "FA č. 123456789012: ... 1 234 567,89 Kč"},
        {123456789012, 123456789, "FA č. 123456789012: . 123 456 789,00 Kč"},
        {123456789012, 1234567890, "FA č. 123456789012:  1 234 567 890,00 Kč"},
    };
    for (const auto& c : cases) {
        OffsetItem item;
        item.cfa = c.cfa;
        item.amount = c.amount;
        EXPECT_EQ(offset_letter_line(item), QString::fromUtf8(c.line));
    }
    EXPECT_EQ(offset_difference_text(1000, 1000.0005), QString());
    EXPECT_EQ(offset_difference_text(1300, 1200), QStringLiteral("ROZDÍL ZÁPOČTU: 100,00 Kč v náš prospěch."));
    EXPECT_EQ(offset_difference_text(1200, 1300), QStringLiteral("ROZDÍL ZÁPOČTU: 100,00 Kč ve Váš prospěch."));
}

TEST(Offsets, LetterPdfListsBothSidesWithTheirSums) {
    test::TempFolder temp;
    OffsetItem a{120, 1000, 311, 0, 0, 1000}, b{120, 1001, 311, 0, 0, 500}, c{120, 2000, 325, 0, 0, 1200};
    LetterFrame frame;
    frame.sender = {QStringLiteral("Farma Morvel s.r.o."), QString(), QString(), QStringLiteral("100 00   Lhota")};
    frame.lines[0] = QStringLiteral("navrhujeme vzájemný zápočet:");
    frame.lines[5] = QStringLiteral("Prosíme o potvrzení.");
    frame.place_and_date = QStringLiteral("V Lhotě dne 31.3.2026");
    report::ReportDocument doc(offset_letter_report(),
                               offset_letter_sources({a, b}, {c}, {QStringLiteral("Statek Horní")}, frame));
    const QString pdf = temp.file(QStringLiteral("zapocet.pdf"));
    report::write_pdf(doc, pdf);
    QString text = test::run_tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    for (const char* expected :
         {"O D E S I L A T E L", "Farma Morvel s.r.o.", "A D R E S Á T", "Statek Horní",
          "Věc: NÁVRH ZÁPOČTU ZÁVAZKŮ A POHLEDÁVEK", "navrhujeme vzájemný zápočet:", "NAŠE POHLEDÁVKY U VÁS",
          "NAŠE ZÁVAZKY VŮČI VÁM", "FA č. 1000: ............... 1 000,00 Kč FA č. 2000: ............... 1 200,00 Kč",
          "FA č. 1001: ................. 500,00 Kč", "S o u č e t : 1 500,00 Kč S o u č e t : 1 200,00 Kč",
          "ROZDÍL ZÁPOČTU: 300,00 Kč v náš prospěch.", "Prosíme o potvrzení.", "V Lhotě dne 31.3.2026"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}
