/*
 * Checks how the journal browse's filter picks rows and copies them into a work table. A
 * FilterEntry holds the bounds as typed text; nastav_meze turns it into bounds, from which
 * filter_conditions makes the SQL condition, filter_description the caption, and fill_filter_table
 * the copy, read through the browse's own cursor. FilterJournal supplies six journal rows, and the
 * tests name rows by their Pocitadlo, 1 to 6 in the order they are added. Several expected lists
 * hang on small differences in those rows, so a changed amount, month or text can shift results in
 * more than one test.
 */
#include "ledger/core/browse/filter_table.h"
#include "ledger/core/browse/journal_filter.h"
#include "ledger/core/work_table.h"
#include "platform/store/table_cursor.h"
#include "recap_journal_fixture.h"
#include "shared/core/action_error.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// The rows sit on the edges of the rules. Row 1 has month 0 and row 6 the year 2025, so both count
// only as opening state. Rows 2 and 3 lie within 0.001 of 100 and row 4 just outside; row 5 has a
// debit too small to count as one.
struct FilterJournal : test::LedgerJournalFixture {
    FilterJournal() {
        add({{0, 2026, 1, 211, 0, 900.0, {}, {{"Doklad", 1}, {"Kcs", 900.0}, {"Text", "počáteční stav"}}},
             {3, 2026, 4, 311, 1, 100.0004, {}, {{"Doklad", 1001}, {"Kcs", 100.0004}, {"Text", "Faktura Novák"}, {"Vykon", 0}}},
             {4, 2026, 4, 311, 2, {}, 99.9996, {{"Doklad", 1002}, {"Kcs", 99.9996}, {"Text", "sleva 10% NOVÁK"}}},
             {5, 2026, 5, 311, 5, 100.002, {}, {{"Doklad", 1003}, {"Kcs", 100.002}, {"Text", "a_b 'x'"}}},
             {6, 2026, 6, 312, 0, 0.0005, {}, {{"Doklad", 1004}, {"Kcs", 0.0005}, {"Text", "drobné"}}},
             {7, 2025, 7, 311, 3, 50.0, {}, {{"Doklad", 5}, {"Kcs", 50.0}, {"Text", "loni"}}}});
    }
    // A member initializer runs before the constructor's body, so this cursor is opened on the
    // table before the six rows are added.
    store::TableCursor journal{db(), journal_table_name};

    // The journal rows the filter copies, in the work table's order.
    QList<int> filtered(const FilterEntry& entry) {
        // The work table lives only for this call. The query is declared after it and so is
        // destroyed first, before the table goes.
        WorkTable table(db(), filter_table_def());
        EXPECT_TRUE(fill_filter_table(journal, nastav_meze(entry), 2026, table));
        QList<int> rows;
        // Pocitadlo_hlavni is the work table's own counter, so sorting by it gives the order of
        // copying; Pocitadlo is the number in the journal.
        store::Query q = db().query("SELECT Pocitadlo FROM " + table.name() + " ORDER BY Pocitadlo_hlavni");
        while (q.next())
            rows << q.value(0).toInt();
        return rows;
    }
    // Every work table has its own file in the ledger folder, so counting files shows whether one
    // was left behind.
    QStringList workTables() {
        return QDir(session.ledgerFolder).entryList({"F*.db"}, QDir::Files);
    }
};

// Sets one line and leaves the others empty, which means open on both ends.
FilterEntry between(FilterLine line, const QString& from, const QString& to) {
    FilterEntry e;
    e.from[line] = from;
    e.to[line] = to;
    return e;
}

} // namespace

TEST(JournalFilter, BoundsAndTextsCombine) {
    FilterJournal j;
    struct Case {
        const char* what;
        FilterEntry entry;
        QList<int> rows;
    };
    FilterEntry opening = between(flMonth, "3", "5");
    // The opening state is added beside the month bounds: months 3-5 choose rows 2, 3 and 4, and
    // rows 1 and 6 join them although their months are 0 and 7.
    opening.withOpening = true;
    FilterEntry account = between(flAccount, "311", "311");
    FilterEntry analytic = between(flAccount, "311", "311");
    // Together with account 311 this means from 311/002 up to the end of 311, so 311/001 in row 2
    // drops out.
    analytic.from[flAnalytic] = "2";
    FilterEntry debit;
    debit.side = AccountSide::DebitOnly;
    FilterEntry credit;
    credit.side = AccountSide::CreditOnly;
    FilterEntry combined = between(flAccount, "311", "311");
    // The conditions must all hold. The text alone finds rows 2 and 3, whatever the case of its
    // letters; from month 4 on only row 3 remains.
    combined.from[flMonth] = "4";
    combined.text = "novák";
    auto texted = [](const QString& t) {
        FilterEntry e;
        e.text = t;
        return e;
    };
    const Case cases[] = {
        {"defaults: the current year", FilterEntry{}, {2, 3, 4, 5}},
        {"opening state beside months 3-5", opening, {1, 2, 3, 4, 6}},
        {"amount 100 within 0.001", between(flAmount, "100", "100"), {2, 3}},
        {"every analytic of 311", account, {2, 3, 4}},
        {"from 311/002", analytic, {3, 4}},
        {"debit above 0.001 only", debit, {2, 4}},
        {"credit only", credit, {3}},
        {"Czech capitals", texted("NOVÁK"), {2, 3}},
        {"percent as text", texted("10%"), {3}},
        {"underscore as text", texted("a_b"), {4}},
        {"quotes as text", texted("'x'"), {4}},
        {"a lone percent", texted("%"), {3}},
        {"month, account and text", combined, {3}},
        {"documents", between(flDocument, "1002", "1003"), {3, 4}},
        {"rows 3-4", between(flRow, "3", "4"), {3, 4}},
        {"rows beyond the journal", between(flRow, "5", "99"), {5}},
        {"rows the wrong way round", between(flRow, "4", "3"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(j.filtered(c.entry), c.rows) << c.what;
}

TEST(JournalFilter, CopiesInTheBrowseOrderAndLeavesTheBrowseOnItsRow) {
    FilterJournal j;
    // By Kcs the order is 0.0005, 99.9996, 100.0004, 100.002, that is rows 5, 3, 2, 4. The empty
    // index name stands for the order of writing.
    const struct {
        const char* index;
        QList<int> rows;
    } orders[] = {{"By_Tr10", {5, 3, 2, 4}}, {"", {2, 3, 4, 5}}}; // by Kcs; as written
    for (const auto& order : orders) {
        j.journal.setIndex(order.index);
        // The copy reads through the same cursor the browse stands on, so it has to put the cursor
        // back on this row when it ends, with an index or without.
        j.journal.moveTo(1);
        const int before = j.journal.value("Pocitadlo").toInt();
        EXPECT_EQ(j.filtered(FilterEntry{}), order.rows) << order.index;
        EXPECT_EQ(j.journal.value("Pocitadlo").toInt(), before) << order.index;
    }
}

// The copy cuts texts to the work table's widths itself, in both orders of copying, and leaves
// the table cutting what is written later.
TEST(JournalFilter, CopiedTextsAreCutToTheirWidths) {
    FilterJournal j;
    // 24 characters, cut to 21. The accented letters take two bytes each in UTF-8, so a cut that
    // counted bytes would give a shorter text.
    const QString text(40, 'x'), origin = QStringLiteral("původ delší než 21 znaků");
    // With the triggers in force the journal itself would cut these texts, and the copy would have
    // nothing left to shorten.
    j.db().liftWidthTriggers(journal_table_name);  // a journal row longer than its widths
    j.db().exec("UPDATE Uctovano SET Text = ?, Puvod = ?, A1 = ? WHERE Pocitadlo = 2", {text, origin, text});
    j.db().restoreWidthTriggers(journal_table_name);
    for (const char* order : {"", "By_Tr10"}) {
        j.journal.setIndex(order);
        WorkTable table(j.db(), filter_table_def());
        ASSERT_TRUE(fill_filter_table(j.journal, nastav_meze(between(flRow, "2", "3")), 2026, table));
        store::Query q = j.db().query("SELECT Text, Puvod, A1, A2 FROM " + table.name() + " WHERE Pocitadlo = 2");
        ASSERT_TRUE(q.next()) << order;
        EXPECT_EQ(q.value(0).toString(), QString(30, 'x')) << order;
        EXPECT_EQ(q.value(1).toString(), origin.left(21)) << order;
        EXPECT_EQ(q.value(2).toString(), QString(30, 'x')) << order;
        EXPECT_TRUE(q.value(3).isNull()) << order;
        EXPECT_EQ(j.db().scalar("SELECT Text FROM " + table.name() + " WHERE Pocitadlo = 3").toString(), "sleva 10% NOVÁK");
        // Writes after the copy, one UPDATE and one INSERT, must be cut by the table itself. This
        // fails if the copy leaves the table's own cutting switched off.
        j.db().exec("UPDATE " + table.name() + " SET Text = ?", {text});
        j.db().exec("INSERT INTO " + table.name() + " (Pocitadlo, A4) VALUES (99, ?)", {text});
        EXPECT_EQ(j.db().scalar("SELECT max(length(Text)) FROM " + table.name()).toInt(), 30) << order;
        EXPECT_EQ(j.db().scalar("SELECT length(A4) FROM " + table.name() + " WHERE Pocitadlo = 99").toInt(), 30) << order;
    }
}

TEST(JournalFilter, CopiesOnlyWhatIsSetAndLeavesTheRestBlank) {
    FilterJournal j;
    // Amounts close to zero, a zero number and a text of blanks count as not set and must arrive
    // as NULL. Dic and Banka are filled here, yet they too stay NULL in this row, whose DPH_Doklad
    // is blank.
    j.db().exec("UPDATE Uctovano SET Cfa = 0.005, Nj1 = 0.00005, Dod_odb = 0, DPH_Doklad = '  ', Dic = 'CZ1', "
                "Banka = 'KB', Nj2 = 2.5 WHERE Pocitadlo = 2");
    WorkTable table(j.db(), filter_table_def());
    ASSERT_TRUE(fill_filter_table(j.journal, nastav_meze(between(flRow, "2", "2")), 2026, table));
    store::Query q = j.db().query("SELECT Cfa, Nj1, Dod_odb, DPH_Doklad, Dic, Banka, Vykon, Nj2, Kcs_MD FROM " +
                                  table.name());
    ASSERT_TRUE(q.next());
    // Columns 0 to 6 of the SELECT are the blank ones; 7 and 8 must come through, Kcs_MD with its
    // full 100.0004 and not rounded.
    for (int c = 0; c < 7; ++c)
        EXPECT_TRUE(q.value(c).isNull()) << q.columnNames()[c].toStdString();
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 100.0004);
}

TEST(JournalFilter, WorkTablesTakeFreshNamesAndGoAfterUseStopOrError) {
    FilterJournal j;
    {
        WorkTable a(j.db(), filter_table_def());
        WorkTable b(j.db(), filter_table_def());
        // Both tables exist at the same time, so the second must get another name than the first.
        EXPECT_NE(a.name(), b.name());
        EXPECT_TRUE(a.name().startsWith('F'));
        EXPECT_EQ(j.workTables().size(), 2);
        const store::TableDef def = j.db().tableDef(a.name());
        EXPECT_EQ(def.fields.first().name, "Pocitadlo_hlavni");
        EXPECT_EQ(def.fields.size(), 47);
    }
    EXPECT_TRUE(j.workTables().isEmpty());

    {
        WorkTable stopped(j.db(), filter_table_def());
        // A progress callback that returns false stops the copy. That is reported by the return
        // value, not by an exception, and the table goes at the end of the block.
        EXPECT_FALSE(fill_filter_table(j.journal, nastav_meze({}), 2026, stopped, [](qint64, qint64) { return false; }));
    }
    EXPECT_TRUE(j.workTables().isEmpty());

    try {
        WorkTable failing(j.db(), filter_table_def());
        // Unwinding destroys the table before the handler is entered, so its file must be gone by
        // the check below.
        throw ActionError("chyba");
    } catch (const ActionError&) {
    }
    EXPECT_TRUE(j.workTables().isEmpty());
}

TEST(JournalFilter, DescriptionNamesTheBoundsInForce) {
    EXPECT_EQ(filter_description(nastav_meze({})), "BEZ  OMEZENÍ");
    FilterEntry e = between(flMonth, "3", "5");
    // Equal account bounds without an analytic cover the whole account, hence 311/000 - 311/999.
    // The amount has only a lower bound, so the caption shows the highest possible amount as its
    // other end.
    e.from[flAccount] = "311";
    e.to[flAccount] = "311";
    e.from[flAmount] = "100";
    e.text = "novák";
    e.side = AccountSide::CreditOnly;
    EXPECT_EQ(filter_description(nastav_meze(e)),
              "OMEZENÍ: měs: 3-5   účet: 311/000 - 311/999   Kčs: 100,00-999 999 999 999,99     Filtr: novák   jen DAL   ");
    EXPECT_EQ(selection_title(true), "VÝBĚR  Z  POLOŽEK  (běžný  rok  +  stav k 1.1.)");
}

TEST(JournalFilter, UnreadableBoundStopsBeforeAnythingIsMade) {
    // A lone minus sign is no number. nastav_meze must throw at once, before a work table comes
    // into play, and its message must name the line that can't be read.
    FilterEntry e = between(flNj1, "-", "");
    try {
        nastav_meze(e);
        FAIL();
    } catch (const ActionError& error) {
        EXPECT_TRUE(error.message().contains("Naturální jednotka 1"));
    }
}

// The bounds left open are asked in one call; on odd stored values it chooses what their SQL
// terms choose when asked alone.
TEST(JournalFilter, OpenBoundsChooseWhatTheirTermsChoose) {
    FilterJournal j;
    // SQLite lets a column hold text, blobs, fractions or infinity (9e999) whatever its declared
    // type. These updates put such values, and numbers close to the limits, into the columns whose
    // bounds are left open.
    j.db().exec("UPDATE Uctovano SET Kcs = '100abc', Nj1 = x'00', Davka = -1 WHERE Pocitadlo = 2");
    j.db().exec("UPDATE Uctovano SET Vykon = 1.5, Kalk_jed = 999999.0 WHERE Pocitadlo = 3");
    j.db().exec("UPDATE Uctovano SET Cfa = 'x', Dod_odb = 100000 WHERE Pocitadlo = 1");
    j.db().exec("UPDATE Uctovano SET Kcs = 999999999999.9895, Nj2 = '', Kalk_jed = -0.5 WHERE Pocitadlo = 4");
    j.db().exec("UPDATE Uctovano SET Cfa = 999999999999.0005, St = 100, Nj1 = 9e999 WHERE Pocitadlo = 5");
    j.db().exec("UPDATE Uctovano SET Cfa = -0.0009, Nj2 = -999999999999.9985 WHERE Pocitadlo = 6");
    FilterEntry withOpening;
    withOpening.withOpening = true;
    FilterEntry amount = between(flAmount, "100", "100");
    const struct {
        FilterEntry entry;
        QList<int> rows;
    } cases[] = {{FilterEntry{}, {3}}, {withOpening, {3, 6}}, {amount, {3}}};
    // Rows 2, 4 and 5, which the default filter chose before, now drop out on their altered
    // values, and so does row 1 with the opening state. Row 6 stays: -0.0009 and
    // -999999999999.9985 are still within tolerance.
    for (const auto& [e, expected] : cases) {
        const RowConditions c = filter_conditions(nastav_meze(e), 2026);
        // Without the call in the condition, the replacement below would change nothing and the
        // query would be compared with itself.
        ASSERT_TRUE(c.where().contains("IN_BOUNDS("));
        QString inSql = c.where();
        // In SQL, NULL plus anything is NULL, so the call gives no verdict and the terms beside it
        // decide. The placeholders stay as they were, which lets the same c.params serve both
        // queries.
        inSql.replace("IN_BOUNDS(", "NULL + IN_BOUNDS(");  // the call's answer left out
        const auto rows = [&](const QString& where) {
            QList<int> found;
            store::Query q = j.db().query("SELECT Pocitadlo FROM Uctovano" + where + " ORDER BY Pocitadlo", c.params);
            while (q.next())
                found << q.value(0).toInt();
            return found;
        };
        EXPECT_EQ(rows(c.where()), rows(inSql));
        EXPECT_EQ(rows(inSql), expected);
    }
}
