/*
 * Reads the pay lists of the chosen months and prints them in two ways: a wage summary with one
 * line per item, and statistics of up to 13 chosen columns by month, aspect or employee interval.
 * In both, summary_rows gathers the rows, a calculation adds them up into plain structures, and a
 * pair of functions builds the report layout and its data sources. Layout and sources meet only by
 * field and variable names, so a name changed in one must change in the other. The statistics also
 * share the slot codes: the same array has to go to the calculation, the layout and the sources,
 * or headings and sums drift apart.
 */
#include "payroll/core/summary_statistics/summary_statistics.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/item_statistics/statistics_prints.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <QMap>

#include <cmath>

namespace morvel::payroll {

namespace {

// Rounding comes before the cut, so 1234.56 shows as 1235 and not 1234. The cut relies on the
// grouped text ending in a separator and two decimals.
QString summary_whole(double x) { return format_grouped(std::round(x)).chopped(3); }

// Rows of the months with a pay list, filtered, in the months' order.
std::vector<PayListRow> summary_rows(store::Database& payroll, const QList<int>& months, const OutputFilter& filter,
                                     const QString& condition) {
    std::vector<PayListRow> rows;
    for (int m : months) {
        // A month without its table adds nothing and raises no error; missing_summary_months makes
        // the same test for the user's message.
        if (!payroll.tableExists(pay_list_name(m))) continue;
        std::vector<PayListRow> month = read_month_rows(payroll, filter, m, condition);
        // Each row is stamped with its month here, because the callers compare and group by it
        // after the months are joined.
        for (PayListRow& r : month) r.month = m;
        rows.insert(rows.end(), std::make_move_iterator(month.begin()), std::make_move_iterator(month.end()));
    }
    return rows;
}

} // namespace

QString SummarySelection::restriction_line() const {
    return filter.restriction.isEmpty() ? QStringLiteral("BEZ  OMEZENÍ") : QStringLiteral("OMEZENÍ: ") + filter.restriction;
}

QString SummarySelection::period_text() const {
    QString text = QStringLiteral("obsahuje údaje za období");
    for (int m : months) text += QStringLiteral("  %1").arg(m, 2, 10, QLatin1Char('0'));
    return text;
}

// With neither a column nor a month chosen, the column message wins. An empty result means the
// print can go ahead; 13 is also the number of slots that the statistics add up.
std::optional<QString> summary_choice_fault(int chosen, int months) {
    if (chosen == 0) return QStringLiteral("Nevybrali jste žádný sloupec.");
    if (months == 0) return QStringLiteral("Nevybrali jste žádný měsíc.");
    if (chosen > 13) return QStringLiteral("Je možné tisknout maximálně 13 sloupců.");
    return std::nullopt;
}

// Slots past the chosen items keep -1, which the data sources print as an empty cell. Items beyond
// the last slot are dropped, so the count has to be checked with summary_choice_fault beforehand.
ExtractSlots summary_slots(const std::vector<ExtractItem>& chosen) {
    ExtractSlots codes;
    codes.fill(-1);
    for (size_t i = 0; i < chosen.size() && i < codes.size(); ++i) codes[i] = extract_slot_code(chosen[i]);
    return codes;
}

// Each column past the seventh adds 24 mm, the slot width of the layout: 10 columns give 216 + 3 *
// 24 = 288. A count above 13 falls back to 210, just as one below 7 does.
int summary_page_width(int columns) { return columns >= 7 && columns <= 13 ? 216 + (columns - 7) * 24 : 210; }

QStringList missing_summary_months(store::Database& payroll, const QList<int>& months) {
    QStringList missing;
    for (int m : months)
        if (!payroll.tableExists(pay_list_name(m)))
            missing << QStringLiteral("Nebyl nalezen soubor \"LISTIN%1.DB\".").arg(m, 2, 10, QLatin1Char('0'));
    return missing;
}

// Sums each item three ways in one pass. With months 2 and 4 ticked, the rows of 1 to 4 are read:
// `last` takes month 4, `chosen` takes 2 and 4, and `all` takes the four months. An item that
// occurs only in an unticked month is therefore listed too, with zeros in the first two sums.
std::vector<SummaryItem> wage_summary(store::Database& payroll, const SummarySelection& selection) {
    if (selection.months.isEmpty()) return {};
    const int first = selection.months.first(), last = selection.months.last();
    QList<int> year;
    // The unticked months are needed for the `all` sum, so the ticks are applied while adding and
    // not while reading.
    for (int m = 1; m <= last; ++m) year << m;
    const std::vector<PayListRow> rows =
        summary_rows(payroll, year, selection.filter, QStringLiteral(" AND (Modul <= 55 OR Modul = 90)"));
    struct Sums {
        SummaryItem item;
        AmountSum last, chosen, all;
    };
    QMap<int, Sums> by_item;
    for (const PayListRow& r : rows) {
        // Module 2 with column 15 gives 215. The keys stay distinct, and sort by module and then
        // column, for columns 0 to 99.
        const int mod_sl = r.module * 100 + r.column;
        Sums& s = by_item[mod_sl];
        // The item is filled again until a row brings a text, so a blank text in an early month is
        // replaced by the first one that is not blank. Module and column are the same for all rows
        // of the key.
        if (s.item.text.isEmpty()) s.item = {mod_sl, r.module, r.column, r.item.trimmed()};
        if (r.month == last) s.last.add(r.value);
        if (selection.months.contains(r.month) && r.month >= first) s.chosen.add(r.value);
        s.all.add(r.value);
    }
    std::vector<SummaryItem> items;
    // The map runs in ascending key order, which gives the summary its order by module and column.
    for (Sums& s : by_item) {
        s.item.last = s.last.value();
        s.item.chosen = s.chosen.value();
        s.item.all = s.all.value();
        items.push_back(s.item);
    }
    return items;
}

// "11-150" gives 11 and 150, and blanks around the numbers are allowed. Exactly one dash may
// occur, so a negative bound is refused. The order of the bounds is not checked: "20-10" is
// returned as it stands and holds no employee.
std::optional<std::pair<int, int>> summary_interval(const QString& line) {
    if (line.size() <= 2 || line.count(QLatin1Char('-')) != 1) return std::nullopt;
    const qsizetype dash = line.indexOf(QLatin1Char('-'));
    // Both sides must be present and have at most 6 characters, blanks counted.
    if (dash == 0 || dash == line.size() - 1 || dash > 6 || line.size() - dash - 1 > 6) return std::nullopt;
    bool ok_low = false, ok_high = false;
    const int low = line.left(dash).trimmed().toInt(&ok_low);
    const int high = line.mid(dash + 1).trimmed().toInt(&ok_high);
    if (!ok_low || !ok_high) return std::nullopt;
    return std::pair{low, high};
}

// Each row goes to one group and, within it, to every slot whose code it matches. The totals are
// built from the same rows in the same step, so they cover exactly what the lines cover.
SummaryStatistics summary_statistics(store::Database& payroll, const SummarySelection& selection, const ExtractSlots& codes,
                                     SummaryGrouping grouping, int aspect, const QStringList& intervals) {
    std::vector<std::pair<int, int>> bounds;
    // A line that is no interval becomes 1 to 0, which holds nobody. It must keep its place, since
    // the index in `bounds` later finds the line's text in `intervals`.
    for (const QString& line : intervals) bounds.push_back(summary_interval(line).value_or(std::pair{1, 0}));
    const std::vector<PayListRow> rows = summary_rows(payroll, selection.months, selection.filter,
                                                      QStringLiteral(" AND ((Modul BETWEEN 1 AND 14) OR (Modul BETWEEN 51 AND 55))"));
    QMap<int, std::array<AmountSum, 13>> groups;
    std::array<AmountSum, 13> totals;
    for (const PayListRow& r : rows) {
        int key = r.month;
        // An aspect outside 1 to 10 is taken as the nearest of them, which keeps the index within
        // 0 to 9.
        if (grouping == SummaryGrouping::Aspect) key = r.aspects[size_t(std::clamp(aspect, 1, 10) - 1)];
        if (grouping == SummaryGrouping::Interval) {
            // The search stops at the first hit. With the lines "1-100" and "50-200", employee 70
            // gets key 0 and is not counted again in the second.
            key = -1;
            for (size_t i = 0; i < bounds.size() && key < 0; ++i)
                if (bounds[i].first <= r.employee && r.employee <= bounds[i].second) key = int(i);
            // An employee outside all the intervals is left out of the totals as well.
            if (key < 0) continue;
        }
        // The group comes into being before any slot is matched, so a month or aspect whose rows
        // match no chosen column still gets a line of zeros.
        std::array<AmountSum, 13>& sums = groups[key];
        for (size_t j = 0; j < 13; ++j) {
            const int code = codes[j];
            // Rows of modules 1 to 14 are matched by their column, those of 51 to 55 by module
            // alone: a row of module 52 goes to the slot with code 1052 whatever its column is.
            const bool match = (r.module >= 1 && r.module <= 14 && code == r.column) ||
                               (r.module >= 51 && r.module <= 55 && code == 1000 + r.module);
            if (!match) continue;
            sums[j].add(r.value);
            totals[j].add(r.value);
        }
    }
    SummaryStatistics result;
    // Groups come in ascending key order, which for intervals is the order of the memo's lines. An
    // interval without rows has no group and prints no line.
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        StatisticsLine line;
        line.key = grouping == SummaryGrouping::Interval ? intervals.value(g.key()).trimmed() : QString::number(g.key());
        for (size_t j = 0; j < 13; ++j) line.sums[j] = g.value()[j].value();
        result.lines.push_back(line);
    }
    for (size_t j = 0; j < 13; ++j) result.totals[j] = totals[j].value();
    return result;
}

// The layout holds no data: the detail fields name the dataset columns of wage_summary_sources,
// and the four variables are the ones it sets.
report::Report wage_summary_report() {
    constexpr double width = 190;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("mzdový sumář"));
    b.paper(custom_paper(210, 305));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    for (const char* v : {"obdobi", "h_posledni", "h_vybrane", "h_vsechny"}) b.variable(QLatin1String(v));
    b.column_header(16);
    b.field(QStringLiteral("obdobi"), 0, 0, width, 4.5).center();
    b.text(QStringLiteral("sloupec"), 0, 6, 14, 4.5).right();
    b.text(QStringLiteral("VL"), 0, 10.5, 14, 4.5).right();
    b.text(QStringLiteral("položka výplaty"), 17, 10.5, 70, 4.5);
    b.field(QStringLiteral("h_posledni"), 88, 10.5, 32, 4.5).right();
    b.field(QStringLiteral("h_vybrane"), 122, 6, 32, 4.5).right();
    b.text(QStringLiteral("jen vybrané měsíce"), 122, 10.5, 32, 4.5).right();
    b.field(QStringLiteral("h_vsechny"), 156, 6, 34, 4.5).right();
    b.text(QStringLiteral("všechny měsíce"), 156, 10.5, 34, 4.5).right();
    b.line(0, 15.5, width, 15.5);
    b.detail(4.5);
    b.field(QStringLiteral("sloupec"), 0, 0, 14, 4.5).right();
    b.field(QStringLiteral("polozka"), 17, 0, 70, 4.5);
    b.field(QStringLiteral("posledni"), 88, 0, 32, 4.5).right();
    b.field(QStringLiteral("vybrane"), 122, 0, 32, 4.5).right();
    b.field(QStringLiteral("vsechny"), 156, 0, 34, 4.5).right();
    b.line(0, 4.3, width, 4.3).name(QStringLiteral("ChildBand1"));
    // The line belongs to every detail band and is shown only where the row's `cara` is true.
    b.on_print([](report::BandEvent& e) { e.set_visible(QStringLiteral("ChildBand1"), e.value_of(QStringLiteral("cara")).toBool()); });
    b.summary(8);
    end_output_print(b, width, 2);
    return b.build();
}

report::DataSources wage_summary_sources(const std::vector<SummaryItem>& items, const SummarySelection& selection,
                                         const PayrollSettingsRecord& settings, const ledger::FirmSetup& firm, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("sloupec"), QStringLiteral("polozka"),
                                                                  QStringLiteral("posledni"), QStringLiteral("vybrane"),
                                                                  QStringLiteral("vsechny"), QStringLiteral("cara")});
    // A column number is printed only from module 1's first column up to module 14's first column;
    // other rows leave that cell blank.
    const int first_column = settings.module_first_column(1), last_column = settings.module_first_column(14);
    for (const SummaryItem& i : items) {
        // Modules from 50 up keep their decimals, the lower ones are rounded to whole crowns.
        auto amount = [&i](double x) { return i.module >= 50 ? format_grouped(x) : summary_whole(x); };
        const bool column = i.module <= 14 && i.column >= first_column && i.column <= last_column;
        const bool line = i.module == 2 || i.module == 6 || i.module == 12 || i.module == 13 || i.module == 14;
        ds->add_row({column ? QString::number(i.column) : QString(), i.text, amount(i.last), amount(i.chosen), amount(i.all), line});
    }
    OutputHeading h;
    h.title = QStringLiteral("MZDOVÁ  SUMARIZACE");
    h.restriction = selection.restriction_line();
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    // An empty selection gives month 0 in the headings instead of reading past an empty list.
    const int first = selection.months.value(0), last = selection.months.isEmpty() ? 0 : selection.months.last();
    // With months 2 and 4 ticked, the headings before the year read "4", "2 - 4" and "1 - 4".
    sources.set(QStringLiteral("obdobi"), selection.period_text())
        .set(QStringLiteral("h_posledni"), QStringLiteral("%1 / %2").arg(last).arg(year))
        .set(QStringLiteral("h_vybrane"), QStringLiteral("%1 - %2 / %3").arg(first).arg(last).arg(year))
        .set(QStringLiteral("h_vsechny"), QStringLiteral("1 - %1 / %2").arg(last).arg(year));
    return sources;
}

// Every one of the 13 slots is laid out whatever the number of columns; `columns` affects only the
// paper and the print width.
report::Report summary_statistics_report(const ExtractSlots& codes, int columns, const PayrollLookups& names,
                                         const QString& key_top, const QString& key_bottom) {
    constexpr double key_w = 30, slot_w = 24;
    // The page less 20 mm, but at least 190: 10 columns give 288 - 20 = 268, and 5 columns give
    // 190.
    const double width = std::max(190.0, double(summary_page_width(columns)) - 20);
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("statistika mezd"));
    b.paper(custom_paper(width + 20, 305));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
    begin_output_print(b, width);
    b.variable(QStringLiteral("obdobi"));
    b.column_header(16);
    b.field(QStringLiteral("obdobi"), 0, 0, width, 4.5).center();
    b.text(key_top, 0, 6, key_w, 4.5);
    b.text(key_bottom, 0, 10.5, key_w, 4.5);
    for (size_t j = 0; j < 13; ++j) {
        const auto [top, bottom] = extract_slot_heading(codes[j], names);
        b.text(top, key_w + double(j) * slot_w, 6, slot_w, 4.5).right();
        b.text(bottom, key_w + double(j) * slot_w, 10.5, slot_w, 4.5).right();
    }
    b.line(0, 15.5, width, 15.5);
    b.detail(4.5);
    b.field(QStringLiteral("klic"), 0, 0, key_w, 4.5);
    // Field names count from 1 while slots count from 0, so slot 0 is read from s1 here and its
    // total from c1 below.
    for (int j = 0; j < 13; ++j) b.field(QStringLiteral("s%1").arg(j + 1), key_w + j * slot_w, 0, slot_w, 4.5).right();
    b.summary(14);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("C E L K E M :"), 0, 2, key_w, 4.5).bold();
    for (int j = 0; j < 13; ++j) {
        b.variable(QStringLiteral("c%1").arg(j + 1));
        b.field(QStringLiteral("c%1").arg(j + 1), key_w + j * slot_w, 2, slot_w, 4.5).right().bold();
    }
    end_output_print(b, width, 8);
    return b.build();
}

// A slot with code -1 prints as an empty text and not as a zero, in the lines and in the totals
// alike.
report::DataSources summary_statistics_sources(const SummaryStatistics& statistics, const ExtractSlots& codes,
                                               const SummarySelection& selection, const ledger::FirmSetup& firm, int year) {
    QStringList columns{QStringLiteral("klic")};
    for (int j = 1; j <= 13; ++j) columns << QStringLiteral("s%1").arg(j);
    auto ds = std::make_shared<report::MemoryDataset>(columns);
    for (const StatisticsLine& l : statistics.lines) {
        QVariantList row{l.key};
        for (size_t j = 0; j < 13; ++j) row << (codes[j] == -1 ? QString() : format_number_auto(l.sums[j]));
        ds->add_row(row);
    }
    OutputHeading h;
    h.title = QStringLiteral("S T A T I S T I K A      M E Z D");
    h.restriction = selection.restriction_line();
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    sources.set(QStringLiteral("obdobi"), selection.period_text());
    // The totals are rounded to whole crowns only here, after the adding.
    for (size_t j = 0; j < 13; ++j)
        sources.set(QStringLiteral("c%1").arg(j + 1), codes[j] == -1 ? QString() : summary_whole(statistics.totals[j]));
    return sources;
}

} // namespace morvel::payroll
