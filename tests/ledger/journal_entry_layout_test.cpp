/*
 * Checks the texts and the reset behind document entry: the period list with its way back from a
 * chosen text to a month number, and what clear_entry wipes or keeps. The clearing test runs on
 * one document, so its later steps build on the state the earlier ones left.
 */
#include "journal_entry_fixture.h"
#include "ledger/core/entry/entry_layout.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

TEST(JournalEntryLayout, PeriodListAndChosenMonth) {
    const QStringList items = period_items(2026);
    // Twelve months follow the opening state, so a position in the list equals the month number,
    // with 0 for the opening state.
    ASSERT_EQ(items.size(), 13);
    EXPECT_EQ(items[0], QStringLiteral("stav k 1.1. 2026"));
    EXPECT_EQ(items[2], QStringLiteral("únor 2026"));
    EXPECT_EQ(period_month(items, QStringLiteral("prosinec 2026")), 12);
    EXPECT_EQ(period_month(items, QStringLiteral("stav k 1.1. 2026")), 0);
    EXPECT_EQ(period_month(items, QString()), no_period);
    EXPECT_EQ(period_items(5)[1], QStringLiteral("leden 0005"));
}

TEST(JournalEntryLayout, ClearingKeepsAccountsAndTextsUnlessTheTableIsToBeEmptied) {
    EntryDocument doc = test::general_document();
    test::set_line(doc, 1, {"100", "518", "3", "5", "8", "211", "", "", "", "oprava"});
    doc.grid.at(1, col_invoice) = "77";
    doc.grid.at(1, col_nj1) = "2";
    doc.vat.codes[0] = "40";
    doc.open_items.address[0] = "Novák";
    doc.invoice.advances[1] = {"5", "314", "", "", "77"};
    doc.header.clear_all = false;
    clear_entry(doc, 1);
    EXPECT_TRUE(doc.grid.at(1, col_amount).isEmpty());
    EXPECT_TRUE(doc.grid.at(1, col_invoice).isEmpty());
    EXPECT_TRUE(doc.grid.at(1, col_nj1).isEmpty());
    EXPECT_EQ(doc.grid.at(1, col_md_au), QStringLiteral("3"));
    EXPECT_EQ(doc.grid.at(1, col_text), QStringLiteral("oprava"));
    EXPECT_EQ(doc.invoice.advances[1].su, QStringLiteral("314"));
    EXPECT_TRUE(doc.invoice.advances[1].amount.isEmpty());
    EXPECT_TRUE(doc.vat.codes[0].isEmpty());
    EXPECT_TRUE(doc.open_items.address[0].isEmpty());
    EXPECT_EQ(doc.open_items.partner, QStringLiteral("0"));
    EXPECT_EQ(doc.header.document, QStringLiteral("42"));

    // With clear_all the accounts go too, and without advance_number the number stays at 42, to
    // which the first clearing had raised it from 41.
    doc.header.clear_all = true;
    doc.header.advance_number = false;
    clear_entry(doc, 1);
    EXPECT_TRUE(doc.grid.at(1, col_md_su).isEmpty());
    EXPECT_TRUE(doc.invoice.advances[1].su.isEmpty());
    EXPECT_EQ(doc.header.document, QStringLiteral("42"));
    clear_entry(doc, 2); // "Smazat" of a general document
    EXPECT_EQ(doc.header.document, QStringLiteral("0"));
}
