#include "books_fixture.h"

#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/outputs/universal_output_entries.h"
#include "ledger/core/outputs/universal_output_groups.h"
#include "ledger/core/outputs/universal_output_lines.h"
#include "ledger/core/outputs/universal_output_report.h"
#include "platform/report/report_document.h"
#include "shared/core/action_error.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct UniversalOutput : ::testing::Test, test::BooksFixture {
    QList<int> rows(const UniversalEntries& e) {
        UniversalRows r(db(), 2026, e, UniversalLimits::of(e), true);
        QList<int> out;
        UniversalRow row;
        while (r.next(row)) out << row.polozka;
        return out;
    }
    // Subtotal lines as "level:values|md|dal", the grand total as "total|md|dal".
    QStringList lines(const UniversalEntries& e, bool itemised = false) {
        UniversalRows r(db(), 2026, e, UniversalLimits::of(e), itemised);
        UniversalLines l(r, e, itemised);
        QStringList out;
        while (auto line = l.next()) {
            if (line->kind == UniversalLine::Kind::Row) {
                out << QStringLiteral("row %1").arg(line->row.polozka);
                continue;
            }
            QString key = line->kind == UniversalLine::Kind::Total ? QStringLiteral("total")
                                                                   : QStringLiteral("%1:").arg(line->level);
            if (line->kind == UniversalLine::Kind::Subtotal)
                for (int k = 3; k >= 0; --k)
                    if (!line->values[size_t(k)].isEmpty()) key += line->values[size_t(k)] + QLatin1Char(' ');
            out << QStringLiteral("%1|%2|%3").arg(key.trimmed()).arg(line->amount.md).arg(line->amount.dal);
        }
        return out;
    }
    // The summary's lines with their sums to the last bit, read as groups where that is possible
    // or row by row (the whole rows are never summed).
    QStringList summary(const UniversalEntries& e, bool row_by_row, bool* summed = nullptr) {
        UniversalRows r(db(), 2026, e, UniversalLimits::of(e), row_by_row);
        if (summed) *summed = r.summed();
        UniversalLines l(r, e, false);
        QStringList out;
        while (auto line = l.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(line->level)
                       .arg(QStringList(line->values.begin(), line->values.end()).join(QLatin1Char('/')))
                       .arg(line->amount.md, 0, 'g', 17)
                       .arg(line->amount.dal, 0, 'g', 17)
                       .arg(line->nj1);
        return out;
    }
    static UniversalEntries with(std::initializer_list<std::tuple<int, const char*, const char*>> limits) {
        UniversalEntries e;
        for (const auto& [code, from, to] : limits) {
            e.from[size_t(code - 1)] = QString::fromUtf8(from);
            e.to[size_t(code - 1)] = QString::fromUtf8(to);
        }
        return e;
    }
};

} // namespace

TEST_F(UniversalOutput, LimitsChooseTheRowsOfTheYear) {
    const struct {
        UniversalEntries entries;
        QList<int> expected;
    } cases[] = {
        {with({}), {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},  // months 1-12 of 2026 only
        {with({{1, "0", ""}}), {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {with({{1, "2", "3"}}), {7, 8, 9, 10, 11, 12, 13, 14, 15, 17}},
        {with({{5, "343", "602"}}), {6, 8, 10, 11, 13, 15}},
        {with({{5, "211", "211"}, {6, "1", "1"}}), {14}},
        {with({{3, "01022026", "28022026"}}), {9, 10, 11, 12, 13}},  // the row without a date is 30.12.1899
        {with({{2, "21", "30"}}), {11, 12, 13, 14, 15, 17}},
        {with({{7, "1", "2"}}), {10, 13, 15}},
    };
    for (const auto& c : cases) EXPECT_EQ(rows(c.entries), c.expected) << limits_line(c.entries, UniversalLimits::of(c.entries)).toStdString();
}

TEST_F(UniversalOutput, TextSideAndSortOrder) {
    UniversalEntries e;
    e.text = QStringLiteral("DOKLAD 2");  // the journal's texts are lower case
    EXPECT_EQ(rows(e), (QList<int>{9, 10, 11, 12, 13, 17}));
    e.side = UniversalSide::Credit;
    EXPECT_EQ(rows(e), (QList<int>{10, 12}));
    e = {};
    e.side = UniversalSide::Debit;
    e.sort = {QStringLiteral("4"), QString(), QString(), QString()};  // the amount of the row's side
    EXPECT_EQ(rows(e), (QList<int>{17, 14, 11, 7, 6, 13, 9, 16}));
    e.sort = {QStringLiteral("5"), QStringLiteral("2"), QString(), QString()};
    e.side = UniversalSide::All;
    EXPECT_EQ(rows(e), (QList<int>{17, 5, 9, 14, 7, 16, 12, 11, 8, 6, 13, 10, 15}));
}

TEST_F(UniversalOutput, DecimalLimitsTakeValuesWithinAThousandth) {
    db().exec(QStringLiteral("DELETE FROM Uctovano"));
    QList<int> ids;
    const double amounts[] = {99.9995, 200.0009, 99.99, 150, 200.002};
    for (double kcs : amounts) ids << int(add({1, 2026, 1, 501, 0, kcs, {}, {{QStringLiteral("Kcs"), kcs}}}));
    EXPECT_EQ(rows(with({{4, "100", "200"}})), (QList<int>{ids[0], ids[1], ids[3]}));
    // Invoice numbers: a negative one needs a lower limit, 0 passes the default.
    db().exec(QStringLiteral("DELETE FROM Uctovano"));
    ids.clear();
    for (double cfa : {-5.0, 0.0, 7.0}) ids << int(add({1, 2026, 1, 501, 0, 1.0, {}, {{QStringLiteral("Cfa"), cfa}}}));
    EXPECT_EQ(rows(with({})), (QList<int>{ids[1], ids[2]}));
    EXPECT_EQ(rows(with({{12, "-10", ""}})), ids);
}

TEST_F(UniversalOutput, BoxesThatAreNotNumbersOrRepeatSortFieldsStopTheRun) {
    EXPECT_EQ(date_limit_number(QStringLiteral("10122024")), 20241210);
    EXPECT_EQ(date_limit_number(QStringLiteral("1012202")), 20201210);  // padded with "0" on the right
    EXPECT_EQ(date_limit_number(QStringLiteral("1012")), 1210);
    EXPECT_THROW(UniversalLimits::of(with({{4, "-", ""}})), ActionError);
    EXPECT_THROW(UniversalLimits::of(with({{5, "50x", ""}})), ActionError);

    UniversalEntries e;
    e.sort = {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("6")};
    const SortBoxFault fault = check_sort_boxes(e);
    EXPECT_EQ(fault.message, QStringLiteral("V políčku 2 a 4 je zadaná stejná položka\npro třídění - nepřípustné."));
    EXPECT_EQ(fault.box, 3);
    e.sort = {QStringLiteral("5"), QStringLiteral("05"), QString(), QString()};  // texts differ
    EXPECT_TRUE(check_sort_boxes(e).message.isEmpty());
}

TEST_F(UniversalOutput, SubtotalsCloseInnerLevelsFirstInSortOrder) {
    UniversalEntries e;
    e.sort = {QStringLiteral("5"), QStringLiteral("6"), QString(), QString()};
    e.groups = {QStringLiteral("6"), QStringLiteral("5"), QString(), QString()};
    EXPECT_EQ(lines(e), (QStringList{"1:000 000|5|0", "2:000|5|0", "1:211 000|1399.1|200", "1:211 001|50|0",
                                     "2:211|1449.1|200", "1:321 000|0|363", "2:321|0|363", "1:343 000|63|100",
                                     "2:343|63|100", "1:501 000|500|0", "2:501|500|0", "1:602 000|0|350.1",
                                     "2:602|0|350.1", "total|2017.1|1013.1"}));
    // Unsorted: a group closes wherever the account changes in the journal's order.
    e.sort = {};
    e.groups = {QStringLiteral("5"), QString(), QString(), QString()};
    EXPECT_EQ(lines(e).size(), 13 + 1);
    // Itemised: the rows, each level's footer after its group.
    e.sort = {QStringLiteral("5"), QString(), QString(), QString()};
    e.from[0] = e.to[0] = QStringLiteral("4");
    EXPECT_EQ(lines(e, true), (QStringList{"row 16", "1:211|999|0", "total|999|0"}));
}

// Summing the rows of each set of sort values gives the summary that adding the sorted rows one by
// one gives, and the rows are read one by one wherever the two could differ.
TEST_F(UniversalOutput, SummaryOfSummedGroupsEqualsTheRowByRowSummary) {
    const auto entries = [](std::array<const char*, 4> sort, std::array<const char*, 4> groups) {
        UniversalEntries e;
        for (size_t i = 0; i < 4; ++i) {
            e.sort[i] = QString::fromLatin1(sort[i]);
            e.groups[i] = QString::fromLatin1(groups[i]);
        }
        e.from[0] = QStringLiteral("0");  // the opening and the year before too
        return e;
    };
    const struct {
        UniversalEntries entries;
        bool summed;
    } cases[] = {
        {entries({"5", "1", "", ""}, {"1", "5", "", ""}), true},
        {entries({"4", "", "", ""}, {"4", "", "", ""}), true},  // the side's amount
        {entries({"3", "2", "", ""}, {"2", "", "3", ""}), true},
        {entries({"7", "6", "5", ""}, {"", "7", "", ""}), true},
        {entries({"", "", "", ""}, {"", "", "", ""}), true},   // the grand total alone
        {entries({"5", "", "", ""}, {"6", "", "", ""}), false},  // a subtotal on a field not sorted by
        {entries({"", "", "", ""}, {"5", "", "", ""}), false},
    };
    const auto check = [&](const char* journal) {
        for (const auto& c : cases) {
            bool summed = false;
            const QStringList groups = summary(c.entries, false, &summed);
            EXPECT_EQ(summed, c.summed) << journal << sort_line(c.entries).toStdString();
            EXPECT_EQ(groups, summary(c.entries, true)) << journal << sort_line(c.entries).toStdString();
            EXPECT_GT(groups.size(), 0);
        }
    };
    check("the journal as posted: ");
    // Values a foreign program may have stored: a document number as text, a date with its time,
    // an account with a fraction, amounts with binary noise.
    db().exec(QStringLiteral("UPDATE Uctovano SET Doklad = 'x21' WHERE Doklad = 21 AND Su = 343"));
    db().exec(QStringLiteral("UPDATE Uctovano SET Datum_Zuctovani = '2026-02-20 10:15:00' WHERE Su = 602 AND Doklad = 20"));
    db().exec(QStringLiteral("UPDATE Uctovano SET Kcs_MD = 0.1 + 0.2 WHERE Su = 211 AND Doklad = 31"));
    db().exec(QStringLiteral("UPDATE Uctovano SET Su = 211.5 WHERE Doklad = 40"));
    check("with texts and noise: ");
    // An amount beyond what millionths hold is summed in another order: the rows are read one by one.
    db().exec(QStringLiteral("UPDATE Uctovano SET Kcs_MD = 1e13 WHERE Doklad = 40"));
    bool summed = true;
    EXPECT_EQ(summary(cases[0].entries, false, &summed), summary(cases[0].entries, true));
    EXPECT_FALSE(summed);
}

// A journal summed in parts on several cores gives the groups it gives read at once; rows this
// connection has written but not committed are not in the other connections' parts, so a run
// inside a transaction reads them here.
TEST_F(UniversalOutput, JournalSummedInPartsGivesTheGroupsOfOneRead) {
    UniversalEntries e;
    e.sort = {QStringLiteral("5"), QStringLiteral("1"), QString(), QString()};
    e.groups = {QStringLiteral("1"), QStringLiteral("5"), QString(), QString()};
    e.from[0] = QStringLiteral("0");
    const auto groups = [&](qint64 rows_for_a_part) {
        const auto g = universal_summary_groups(db(), universal_selection(2026, UniversalLimits::of(e)), e,
                                                rows_for_a_part);
        QStringList out;
        for (const UniversalGroup& group : g.value())
            out << QStringLiteral("%1/%2 %3 %4")
                       .arg(group.group_values[0].toString(), group.group_values[1].toString())
                       .arg(group.amounts.value().md, 0, 'g', 17)
                       .arg(group.amounts.value().dal, 0, 'g', 17);
        return out;
    };
    const QStringList whole = groups(1000000);
    EXPECT_EQ(whole.size(), 14);
    for (const qint64 rows : {2, 4, 8}) EXPECT_EQ(groups(rows), whole) << rows << " rows a part";
    db().transaction([&] {
        db().exec(QStringLiteral("UPDATE Uctovano SET Kcs_MD = Kcs_MD + 1 WHERE Kcs_MD IS NOT NULL"));
        EXPECT_EQ(groups(2), groups(1000000));
        EXPECT_NE(groups(2), whole);
    });
}

TEST_F(UniversalOutput, SummaryReportPlacesFilledLevelsFromTheLeftAndNamesPartners) {
    db().exec(QStringLiteral("UPDATE Uctovano SET Dod_odb = 7 WHERE Doklad = 21"));
    db().insert(QStringLiteral("Adresy"), {{QStringLiteral("Cislo"), 7},
                                           {QStringLiteral("Radek1"), QStringLiteral("Žluťoučký kůň s.r.o.")},
                                           {QStringLiteral("Radek4"), QStringLiteral("Lhota")}});
    UniversalEntries e;
    e.sort = {QStringLiteral("13"), QString(), QString(), QString()};
    e.groups = {QStringLiteral("13"), QString(), QString(), QString()};
    EXPECT_EQ(summary_slots(e), (std::array<int, 4>{0, -1, -1, -1}));
    PreparedBook book = universal_output_book(db(), read_firm_setup(db()), 2026, e, false);
    EXPECT_EQ(book.sources.variable(QStringLiteral("h1")).toString(), QStringLiteral("dod/odb."));
    report::ReportDocument doc(book.report, book.sources);
    doc.run_to_end();
    QStringList texts;
    for (const auto& inst : doc.instances())
        for (int i = 0; i < int(inst.items.size()); ++i) texts << doc.item_text(inst, i);
    EXPECT_TRUE(texts.contains(QStringLiteral("7  -  Žluťoučký kůň s.r.o.,  Lhota")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0  -  ,  ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 017,10")));

    e.groups = {QStringLiteral("5"), QStringLiteral("1"), QString(), QStringLiteral("7")};
    EXPECT_EQ(summary_slots(e), (std::array<int, 4>{2, 1, -1, 0}));
}

TEST_F(UniversalOutput, HeaderLinesSayHowTheRowsWereChosen) {
    UniversalEntries e;
    EXPECT_EQ(sort_line(e), QStringLiteral("NETŘÍDĚNO"));
    EXPECT_EQ(subtotal_line(e), QStringLiteral("BEZ  SOUČTŮ"));
    EXPECT_EQ(limits_line(e, UniversalLimits::of(e)), QStringLiteral("BEZ  OMEZENÍ"));
    e.sort = {QStringLiteral("5"), QStringLiteral("9"), QString(), QStringLiteral("1")};
    e.groups = {QStringLiteral("9"), QString(), QString(), QString()};
    EXPECT_EQ(sort_line(e), QStringLiteral("TŘÍDĚNO:  SU  -  kalk.jed."));
    EXPECT_EQ(subtotal_line(e), QStringLiteral("SOUČTY  ZA:  kalk.jednotka"));
    e = with({{1, "2", ""}, {4, "100", ""}, {5, "501", ""}, {6, "", "2"}});
    e.text = QStringLiteral("dph");
    e.side = UniversalSide::Debit;
    EXPECT_EQ(limits_line(e, UniversalLimits::of(e)),
              QStringLiteral("OMEZENÍ:  měsíc 2 až 12,  Kč 100,00 až 999 999 999 999,99,  účet 501/000 až 999/002,  "
                             "  Filtr: dph,  jen MD"));
}
