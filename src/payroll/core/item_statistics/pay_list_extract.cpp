/*
 * Turns chosen pay-list items and months into a table of employees against up to twelve slots and
 * a total, and prints it. The item list offers the choices, plan_extract checks them and writes
 * slot codes, pay_list_extract sums the rows by those codes, and the report and its data sources
 * read the same plan, so headings and values meet in the same slots. For one item over several
 * months the codes 1-12 are months; in the other two layouts they are columns, so code that
 * matches them has to look at the layout first. A plan is usable only when the choice carries no
 * fault.
 */
#include "payroll/core/item_statistics/pay_list_extract.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/item_statistics/statistics_prints.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/paylist/pay_list_layout.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

namespace {

// The texts of a row that counts days or hours and so has no column name to look up. They are
// UTF-8 literals and must go through QString::fromUtf8.
struct DerivedRow {
    int module;
    const char* list;    // the item's name in the list
    const char* header;  // over its slot
    const char* title;   // the title of the one-item print
};
// The order here is the order at the top of the item list. The modules must stay within 51-55, the
// range that pay_list_extract selects and matches.
const DerivedRow derived_rows[] = {{51, "dny odpracované", "dny odprac.", "dny odpracované"},
                                   {52, "dny neodpracované", "dny neodprac.", "dny neodpracované"},
                                   {53, "hodiny odpracované", "hodiny odprac.", "hodiny odpracované"},
                                   {54, "hodiny neodpracované", "hodiny neodprac.", "hodiny neodpracované"},
                                   {55, "hodiny vedl.poměr", "hodiny vedl.poměr", "hodiny vedlejší pracovní poměr"}};

// Gives null for a module outside the table. The callers below dereference the result unchecked,
// so they must pass 51 to 55.
const DerivedRow* derived_row(int module) {
    for (const DerivedRow& d : derived_rows)
        if (d.module == module) return &d;
    return nullptr;
}

// Rounds first, then cuts the last three characters, which relies on format_grouped ending in a
// separator and two decimals: 1234.5 becomes 1235, "1 235,00" and finally "1 235".
QString whole_grouped(double x) { return format_grouped(std::round(x)).chopped(3); }

} // namespace

// Adding 1000 keeps a derived row apart from the column numbers and from 100, the total: module 53
// gives 1053.
int extract_slot_code(const ExtractItem& item) { return item.derived() ? 1000 + item.module : item.column; }

// Codes below 1, the unused slots, give two empty lines. A code above 1000 must belong to a
// derived row.
std::pair<QString, QString> extract_slot_heading(int code, const PayrollLookups& names) {
    QString name;
    if (code == 100) name = QStringLiteral("CELKOVÝ SOUČET");
    else if (code > 1000) name = QString::fromUtf8(derived_row(code - 1000)->header);
    else if (code >= 1) name = names.columnName(code);
    else return {};
    // The blank stays with the first line: "dny odprac." gives "dny " and "odprac.". A name of one
    // word goes to the lower line, next to the employee heading.
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0) return {QString(), name};
    return {name.left(blank + 1), name.mid(blank + 1)};
}

QString ExtractItem::entry(bool chosen, bool small_no) const {
    const QString column_text = derived() ? QStringLiteral("  ") : QStringLiteral("%1").arg(column, 2, 10, QLatin1Char('0'));
    // The three texts are put in by one arg call, so a percent sign with a digit inside a name is
    // not taken for a placeholder. Cutting and padding the name to 20 characters and the answer to
    // 3 keeps the entries aligned.
    return QStringLiteral("%1: %2-%3 %4")
        .arg(module, 2, 10, QLatin1Char('0'))
        .arg(column_text, name.left(20).leftJustified(20, QLatin1Char(' ')), chosen ? QStringLiteral("ANO") : small_no ? QStringLiteral(" ne") : QStringLiteral(" NE"));
}

std::vector<ExtractItem> extract_items(const PayrollSettingsRecord& settings, const PayrollLookups& names) {
    return extract_items(settings, [&names](int column) { return names.columnName(column); });
}

// Takes the names as a function, so the list can be built without a PayrollLookups object.
std::vector<ExtractItem> extract_items(const PayrollSettingsRecord& settings, const std::function<QString(int)>& column_name) {
    std::vector<ExtractItem> items;
    for (const DerivedRow& d : derived_rows) items.push_back({d.module, 0, QString::fromUtf8(d.list)});
    for (int module = 1; module <= pay_list_module_count; ++module) {
        if (!module_used(settings, module)) continue;
        // A module whose first and last column are both 0 still enters the loop once; the test for
        // c > 0 keeps that pass from adding an item.
        for (int c = settings.module_first_column(module); c <= settings.module_last_column(module); ++c)
            if (c > 0) items.push_back({module, c, column_name(c)});
    }
    return items;
}

// Fills the slots from the left, puts the total right after the last one used and leaves the rest
// at -1. On a fault it returns early with the plan half filled, so the caller has to look at the
// fault before the plan.
ExtractChoice plan_extract(store::Database& payroll, ExtractLayout layout, const std::vector<ExtractItem>& chosen,
                           const QList<int>& ticked_months) {
    ExtractChoice choice;
    ExtractPlan& plan = choice.plan;
    plan.layout = layout;
    plan.items = chosen;
    plan.slot_codes.fill(-1);
    if (layout == ExtractLayout::OneItem) {
        if (chosen.size() > 1) {
            choice.fault = QStringLiteral("Je možné tisknout jen jeden sloupec.");
            choice.fault_on_items = true;
            return choice;
        }
        int slot = 0;
        // Months without a pay-list table take no slot, so the later ones move left: with 1, 2 and
        // 3 ticked and no table for 2, the codes become 1, 3, 100.
        for (int m : ticked_months)
            if (payroll.tableExists(pay_list_name(m)) && slot < 12) {
                plan.months << m;
                plan.slot_codes[size_t(slot++)] = m;
            }
        // The loop stops at twelve months, so the total lands at index 12 at the latest, the last
        // of the 13 slots.
        plan.slot_codes[size_t(slot)] = 100;
        // Counts the ticked months, including those left out above, so the page may be wider than
        // the filled slots need.
        plan.slot_count = int(ticked_months.size());
        return choice;
    }
    // This limit also protects the writes below: twelve items and the total fill the 13 slots
    // exactly.
    if (chosen.size() > 12) {
        choice.fault = QStringLiteral("Je možné tisknout maximálně 12 sloupců.");
        choice.fault_on_items = true;
        return choice;
    }
    if (layout == ExtractLayout::OneMonth) {
        // Of several ticked months the last one counts. With none ticked the month is 0, and the
        // table check decides.
        const int month = ticked_months.isEmpty() ? 0 : ticked_months.last();
        if (!payroll.tableExists(pay_list_name(month))) {
            choice.fault = QStringLiteral("Soubor \"LISTIN%1.DB\" nebyl nalezen.").arg(month, 2, 10, QLatin1Char('0'));
            return choice;
        }
        plan.months << month;
    } else {
        for (int m : ticked_months)
            if (payroll.tableExists(pay_list_name(m))) plan.months << m;
    }
    size_t slot = 0;
    for (const ExtractItem& item : chosen) plan.slot_codes[slot++] = extract_slot_code(item);
    plan.slot_codes[slot] = 100;
    plan.slot_count = int(chosen.size());
    return choice;
}

// Reads the planned months, sorts the rows so that an employee's rows stand together, then adds
// each row to the slots whose code it matches.
Extract pay_list_extract(store::Database& payroll, const ExtractPlan& plan, const StatisticsSelection& selection,
                         bool nonzero_only) {
    QString condition = QStringLiteral(" AND ((Modul BETWEEN 1 AND 14) OR (Modul BETWEEN 51 AND 55))");
    QVariantList params;
    if (plan.layout == ExtractLayout::OneItem && !plan.items.empty()) {
        const ExtractItem& item = plan.items.front();
        condition = QStringLiteral(" AND ((Modul BETWEEN 1 AND 14 AND Sloupec = ?) OR Modul = ?)");
        // One half of the condition is switched off by binding -1: column 7 binds (7, -1), derived
        // row 53 binds (-1, 53).
        params << (item.derived() ? -1 : item.column) << (item.derived() ? item.module : -1);
    }
    std::vector<PayListRow> rows;
    for (int m : plan.months) {
        std::vector<PayListRow> month = read_month_rows(payroll, selection.filter, m, condition, params);
        // The one-item layout matches its slots against this month.
        for (PayListRow& r : month) r.month = m;
        rows.insert(rows.end(), std::make_move_iterator(month.begin()), std::make_move_iterator(month.end()));
    }
    sort_pay_list_rows(rows, selection.filter.alphabetical, RowOrder::MonthCounter);

    Extract extract;
    int total_slot = -1;
    for (size_t j = 0; j < 13; ++j)
        if (plan.slot_codes[j] == 100) total_slot = int(j);
    std::array<AmountSum, 13> totals;
    // The outer loop has no step of its own; the inner one moves i past the employee's rows. Rows
    // not grouped by employee would give several lines for one person.
    for (size_t i = 0; i < rows.size();) {
        ExtractLine line;
        line.employee = rows[i].employee;
        line.name = rows[i].surname.trimmed() + QStringLiteral("  ") + rows[i].first_name.trimmed();
        std::array<AmountSum, 13> sums;
        for (; i < rows.size() && rows[i].employee == line.employee; ++i) {
            const PayListRow& r = rows[i];
            for (size_t j = 0; j < 13; ++j) {
                const int code = plan.slot_codes[j];
                if (plan.layout == ExtractLayout::OneItem) {
                    if (code == r.month || code == 100) sums[j].add(r.value);
                    continue;
                }
                // Excluding code 100 keeps a column of that number from being added to the total
                // slot as if it were an item.
                const bool by_column = r.module >= 1 && r.module <= 14 && code == r.column && code != 100;
                const bool by_derived = r.module >= 51 && r.module <= 55 && code == 1000 + r.module;
                if (!by_column && !by_derived) continue;
                sums[j].add(r.value);
                // Only pay-list columns reach the total; days and hours have their own slot_codes.
                if (by_column && total_slot >= 0) sums[size_t(total_slot)].add(r.value);
            }
        }
        bool any = false;
        for (size_t j = 0; j < 13; ++j) {
            line.values[j] = sums[j].value();
            // The totals add up the lines' values, and do so before a line may be dropped; a
            // dropped line holds nothing beyond the near-zero tolerance.
            totals[j].add(line.values[j]);
            any = any || !near_zero(line.values[j]);
        }
        // Judged on the sums, not the rows: 500 and -500 in the same slot drop the employee.
        if (nonzero_only && !any) continue;
        extract.lines.push_back(line);
    }
    for (size_t j = 0; j < 13; ++j) extract.totals[j] = totals[j].value();
    return extract;
}

int extract_page_width(int count) {
    const int widths[] = {227, 248, 269, 290, 311, 332, 353, 380};
    return count >= 5 && count <= 12 ? widths[count - 5] : 210;
}

report::Report pay_list_extract_report(const ExtractPlan& plan, const PayrollLookups& names, int year) {
    // These measures go with the table in extract_page_width: twelve items and the total end at 74
    // + 13 * 22 = 360 mm, which is 380 less the two margins.
    constexpr double slot_x = 74, slot_w = 22;
    // The page as wide as its slots need, within the margins of 10 mm.
    const double width = std::max(190.0, extract_page_width(plan.slot_count) - 20.0);
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("výpis z výplatní listiny"));
    b.paper(custom_paper(width + 20, 305));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
    begin_output_print(b, width);
    b.column_header(10);
    b.text(QStringLiteral("číslo"), 0, 0, 16, 4.5).right();
    b.text(QStringLiteral("pracovníka"), 0, 4.5, 16, 4.5).right();
    b.text(QStringLiteral("příjmení - jméno"), 18, 4.5, 54, 4.5);
    for (size_t j = 0; j < 13; ++j) {
        const int code = plan.slot_codes[j];
        const double x = slot_x + double(j) * slot_w;
        if (plan.layout == ExtractLayout::OneItem) {
            const QString heading = code == 100 ? QStringLiteral("CELKEM") : code >= 1 ? month_name(code, year) : QString();
            b.text(heading, x, 4.5, slot_w, 4.5).right();
        } else {
            const auto [first, second] = extract_slot_heading(code, names);
            b.text(first, x, 0, slot_w, 4.5).right();
            b.text(second, x, 4.5, slot_w, 4.5).right();
        }
    }
    b.line(0, 9.5, width, 9.5);
    b.detail(4.5);
    b.field(QStringLiteral("cislo"), 0, 0, 16, 4.5).right();
    b.field(QStringLiteral("jmeno"), 18, 0, 54, 4.5);
    // Fields are laid out for all 13 slots whatever the plan; the data sources leave the unused
    // ones empty. The names s1-s13 and c1-c13 must match those set there.
    for (int j = 0; j < 13; ++j) b.field(QStringLiteral("s%1").arg(j + 1), slot_x + j * slot_w, 0, slot_w, 4.5).right();
    b.summary(14);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("C E L K E M :"), 18, 2, 54, 4.5).bold();
    for (int j = 0; j < 13; ++j) {
        b.variable(QStringLiteral("c%1").arg(j + 1));
        b.field(QStringLiteral("c%1").arg(j + 1), slot_x + j * slot_w, 2, slot_w, 4.5).right().bold();
    }
    end_output_print(b, width, 8);
    return b.build();
}

report::DataSources pay_list_extract_sources(const Extract& extract, const ExtractPlan& plan, const PayrollLookups& names,
                                             const StatisticsSelection& selection, const ledger::FirmSetup& firm, int year) {
    QStringList columns{QStringLiteral("cislo"), QStringLiteral("jmeno")};
    for (int j = 1; j <= 13; ++j) columns << QStringLiteral("s%1").arg(j);
    auto ds = std::make_shared<report::MemoryDataset>(columns);
    for (const ExtractLine& l : extract.lines) {
        QVariantList row{l.employee, l.name};
        // An unused slot gets an empty text, since its stored value of 0 would otherwise be
        // formatted as a number.
        for (size_t j = 0; j < 13; ++j) row << (plan.slot_codes[j] == -1 ? QString() : format_number_auto(l.values[j]));
        ds->add_row(row);
    }
    OutputHeading h;
    const QString title = QStringLiteral("VÝPIS  Z  VÝPLATNÍ  LISTINY  -  ");
    if (plan.layout == ExtractLayout::OneMonth) {
        h.title = title + month_name(plan.months.value(0), year);
    } else if (plan.layout == ExtractLayout::OneItem) {
        const ExtractItem* item = plan.items.empty() ? nullptr : &plan.items.front();
        QString name = QStringLiteral("neznámý sloupec");
        if (item && item->derived()) name = QString::fromUtf8(derived_row(item->module)->title);
        else if (item) name = names.columnName(item->column);
        h.title = title + name;
    } else {
        h.title = title + QStringLiteral("sumář za období");
    }
    h.restriction = selection.restriction_line();
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    // The totals are rounded after summing, so they may differ slightly from the sum of the lines
    // as printed.
    for (size_t j = 0; j < 13; ++j)
        sources.set(QStringLiteral("c%1").arg(j + 1), plan.slot_codes[j] == -1 ? QString() : whole_grouped(extract.totals[j]));
    return sources;
}

} // namespace morvel::payroll
