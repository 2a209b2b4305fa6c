/*
 * Supplies the shared data for the tests of the ledger books: account ranges, a chart of accounts
 * and a journal in the fixture's database. The constructor replaces the chart and then adds the
 * journal rows, so a test starts with both filled and may add rows of its own or change control
 * before it builds a book. Expected numbers in the tests are worked out from these rows, so a
 * changed amount here changes them too.
 */
#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "recap_journal_fixture.h"

namespace morvel::test {

// A firm of 2026 with a small chart (AKT, PAS, ZUS and an account missing from it), cost range
// 500-599, revenue range 600-699, cash account 211, and a journal whose books are worked out by
// hand in the tests: opening balances, an earlier year, months 1-4 and a row without an account.
struct BooksFixture : LedgerJournalFixture {
    ledger::LedgerControlRecord control;

    BooksFixture() {
        control.cost_range1_from = 500;
        control.cost_range1_to = 599;
        control.revenue_range1_from = 600;
        control.revenue_range1_to = 699;
        control.cash_account = 211;
        // Empties the chart first, so that the entries below alone decide the names and balance
        // sides.
        db().exec(QStringLiteral("DELETE FROM Osnova"));
        const struct {
            int su, au;
            const char *name, *kind;
        } chart[] = {{211, 0, "Pokladna", "AKT"},       {211, 1, "Pokladna valutová", "AKT"},
                     {321, 0, "Dodavatelé", "PAS"},     {343, 0, "DPH", "ZUS"},
                     {501, 0, "Spotřeba materiálu", "AKT"}, {602, 0, "Tržby za služby", "PAS"}};
        for (const auto& a : chart)
            db().insert(QStringLiteral("Osnova"), {{QStringLiteral("Su"), a.su},
                                                   {QStringLiteral("Au"), a.au},
                                                   {QStringLiteral("Nazev"), QString::fromUtf8(a.name)},
                                                   {QStringLiteral("Aktivni"), QString::fromLatin1(a.kind)}});
        // Documents balance, for example 21 with 63 + 300 = 363, except 40 and 22, which have one
        // side: 40 lies in April and 22 has no account. Document 31 of March stands before the
        // February rows, so insertion order is not book order.
        add({{0, 2026, 1, 211, 0, 1000.0, {}, doc(1)},
             {0, 2026, 1, 411, 0, {}, 1000.0, doc(1)},
             {12, 2025, 5, 321, 0, {}, 500.0, doc(2)},
             {12, 2025, 5, 501, 0, 500.0, {}, doc(2)},
             {1, 2026, 1, 211, 0, {}, 200.0, doc(10, "2026-01-10")},
             {1, 2026, 1, 501, 0, 200.0, {}, doc(10, "2026-01-10")},
             {3, 2026, 1, 211, 0, 100.0, {}, doc(31, "2026-03-02")},
             {3, 2026, 1, 343, 0, {}, 100.0, doc(31, "2026-03-02")},
             {2, 2026, 1, 211, 0, 300.10, {}, doc(20, "2026-02-20")},
             {2, 2026, 1, 602, 0, {}, 300.10, doc(20, "2026-02-20", 1)},
             {2, 2026, 2, 343, 0, 63.0, {}, doc(21, "2026-02-05")},
             {2, 2026, 2, 321, 0, {}, 363.0, doc(21, "2026-02-05")},
             {2, 2026, 2, 501, 0, 300.0, {}, doc(21, "2026-02-05", 1)},
             {3, 2026, 2, 211, 1, 50.0, {}, doc(30, "2026-03-15")},
             {3, 2026, 2, 602, 0, {}, 50.0, doc(30, "2026-03-15", 2)},
             {4, 2026, 1, 211, 0, 999.0, {}, doc(40, "2026-04-01")},
             {2, 2026, 1, 0, 0, 5.0, {}, doc(22)}});
    }

    // Builds the further journal columns of a row. Without a date, Datum_Zuctovani is left out of
    // the hash and not set to an invalid date.
    static QVariantHash doc(int number, const char* date = nullptr, int centre = 0) {
        QVariantHash more{{QStringLiteral("Doklad"), number}, {QStringLiteral("St"), centre},
                          {QStringLiteral("Text"), QStringLiteral("doklad %1").arg(number)}};
        if (date) more.insert(QStringLiteral("Datum_Zuctovani"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        return more;
    }
};

} // namespace morvel::test
