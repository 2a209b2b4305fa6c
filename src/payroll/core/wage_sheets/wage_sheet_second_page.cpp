/*
 * Builds the second yearly wage sheet: one page an employee, one line a pay item, with twelve
 * month cells and a total. A caller can first list the year's missing month tables, then read the
 * rows of the months that exist and hand them to the page builder. The builder finds employees and
 * items by watching for changes between neighbouring rows, so it depends on the order the reader
 * sorts them into. Amounts of the pension benefit column are held back from the item lines and
 * printed at the foot of the page.
 */
#include "payroll/core/wage_sheets/wage_sheet_second_page.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "platform/grouped_number.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

namespace {

constexpr double kPageWidth = 277;
constexpr double kItemWidth = 55;
constexpr double kMonthWidth = 16.5;

enum SecondPageLayout { SWhole, SHeading, SFirm, SItem };

SheetForm make_second_form() {
    SheetForm f;
    f.name = QStringLiteral("QuickRep1");
    f.title = QStringLiteral("mzdový list 2");
    f.landscape = true;
    f.width = kPageWidth;
    f.line_height = 3.8;
    f.font_size = 6.5;
    // The enum values index this list, so SItem has to stay the last of them.
    f.layouts.resize(SItem + 1);
    f.layouts[SWhole] = {{0, kPageWidth}};
    f.layouts[SHeading] = {{0, 110, Qt::AlignLeft, true, 11}, {110, kPageWidth - 110, Qt::AlignLeft, true, 11}};
    f.layouts[SFirm] = {{0, 150}, {150, kPageWidth - 150, Qt::AlignRight}};
    SheetLayout item{{0, kItemWidth}};
    // Thirteen cells, twelve months and the total: the last starts at 55 + 16.5 * 12 = 253 and
    // ends at 268.9, inside the page width of 277. The 0.6 taken off keeps right-aligned
    // neighbours apart.
    for (int m = 0; m < 13; ++m) item.push_back({kItemWidth + kMonthWidth * m, kMonthWidth - 0.6, Qt::AlignRight});
    f.layouts[SItem] = item;
    return f;
}

// "...  " for nothing, two decimals for days and hours (modules from 50 on), whole crowns otherwise.
QString second_page_amount(double x, int module) {
    if (std::fabs(x) <= 0.001) return QStringLiteral("...  ");
    return module >= 50 ? format_grouped(x) : grouped_number(fixed_decimal_text(x, 0));
}

// The whole trimmed text has to match: "osobní ohodnocení 3" prints as evaluation_texts[2], while
// other items keep their text untouched.
QString item_text(const PayListRow& r, const SecondPageColumns& columns) {
    for (int k = 1; k <= 5; ++k)
        if (r.item.trimmed() == QStringLiteral("osobní ohodnocení %1").arg(k)) return columns.evaluation_texts[size_t(k - 1)];
    return r.item;
}

// Zero means that no such column is set, so a row whose own column is 0 must not match it.
bool is_column(int column, int pension_column) { return pension_column != 0 && column == pension_column; }

} // namespace

QStringList missing_year_tables(store::Database& payroll) {
    QStringList missing;
    for (int month = 1; month <= 12; ++month)
        for (QString line : missing_month_tables(payroll, month)) {
            if (line.contains(QStringLiteral("LISTIN"))) line += QLatin1Char('.');
            missing << line;
        }
    return missing;
}

QString missing_year_tables_question(const QStringList& missing) {
    return QLatin1Char('\n') + missing.join(QLatin1Char('\n')) + QStringLiteral("\nPokračovat?\n");
}

std::vector<PayListRow> read_second_page_rows(store::Database& payroll, const OutputFilter& filter) {
    std::vector<PayListRow> rows;
    for (int month = 1; month <= 12; ++month) {
        // A missing month is passed over; its cells later print as dots because nothing is added
        // to them.
        if (!payroll.tableExists(pay_list_name(month))) continue;
        std::vector<PayListRow> m =
            read_month_rows(payroll, filter, month, QStringLiteral(" AND (Modul <= 55 OR Modul = 71 OR Modul = 90)"));
        // The sort below and the choice of cell on the page both go by this month.
        for (PayListRow& r : m) r.month = month;
        rows.insert(rows.end(), std::make_move_iterator(m.begin()), std::make_move_iterator(m.end()));
    }
    // Rows of one employee, and within them those of one item, must end up side by side, or the
    // builder would start a second page or line for them.
    sort_pay_list_rows(rows, filter.alphabetical, RowOrder::ItemMonthCounter);
    return rows;
}

const SheetForm& wage_sheet_second_page_form() {
    static const SheetForm form = make_second_form();
    return form;
}

SheetLines wage_sheet_second_page(const std::vector<PayListRow>& rows, const SecondPageColumns& columns, int year,
                                  const ledger::FirmSetup& firm, const QDateTime& printed) {
    SheetLines lines(wage_sheet_second_page_form());
    auto amounts = [](const QString& caption, const std::array<AmountSum, 13>& sums, int module) {
        QStringList cells{caption};
        for (const AmountSum& s : sums) cells << second_page_amount(s.value(), module);
        return cells;
    };
    // No step here, as the inner loops move i on. Each round takes at least one row, since head
    // matches its own employee and first its own item.
    for (size_t i = 0; i < rows.size();) {
        const PayListRow& head = rows[i];
        if (lines.lines() > 0) lines.newPage();
        lines.add(SHeading, {QStringLiteral("M Z D O V Ý   L I S T   2"), QStringLiteral("%1  -  %2  %3")
                                                                              .arg(head.employee)
                                                                              .arg(head.surname.trimmed(), head.first_name.trimmed())});
        lines.add(SFirm, {firm.adr1, QStringLiteral("Datum: ") + printed.date().toString(QStringLiteral("d.M.yyyy"))});
        lines.add(SFirm, {firm.adr2, QStringLiteral("Čas: ") + printed.time().toString(QStringLiteral("hh:mm"))});
        lines.add(SFirm, {firm.adr3, QStringLiteral("Rok: %1").arg(year)});
        lines.add(SFirm, {QStringLiteral("IČ ") + firm.ico});
        lines.blank();
        QStringList captions{QStringLiteral("sloupec výplatní listiny")};
        for (int m = 1; m <= 12; ++m) captions << month_name(m, year).section(QLatin1Char(' '), 0, 0);
        captions << QStringLiteral("celkem");
        lines.add(SItem, captions);
        lines.rule();
        std::array<AmountSum, 13> pension;
        bool pension_found = false;
        int last_module = head.module;
        const int employee = head.employee;
        while (i < rows.size() && rows[i].employee == employee) {
            const PayListRow& first = rows[i];
            // Module 2 with column 15 gives 215; the key tells items apart as long as columns stay
            // below 100.
            const int item = first.module * 100 + first.column;
            std::array<AmountSum, 13> sums;
            // Text and module come from the run's last row, so with months in order an item
            // renamed during the year prints under its latest name.
            const PayListRow* last = &first;
            for (; i < rows.size() && rows[i].employee == employee && rows[i].module * 100 + rows[i].column == item; ++i) {
                const PayListRow& r = rows[i];
                last = &r;
                last_module = r.module;
                // Keeps the array index in range. Such a row adds to no cell, not even the total,
                // but can still supply the item's text.
                if (r.month < 1 || r.month > 12) continue;
                // A March value goes to sums[2] and to the total in sums[12].
                sums[size_t(r.month - 1)].add(r.value);
                sums[12].add(r.value);
                if (is_column(r.column, columns.pension_benefit_column)) {
                    pension[size_t(r.month - 1)].add(r.value);
                    pension[12].add(r.value);
                    pension_found = true;
                }
            }
            // The run's rows are already consumed, so only the printed line is skipped; benefit
            // amounts have reached pension by now.
            if (is_column(last->column, columns.pension_benefit_column) || is_column(last->column, columns.pension_deduction_column))
                continue;
            lines.add(SItem, amounts(item_text(*last, columns), sums, last->module));
            if (last->module == 2 || last->module == 6 || last->module == 12 || last->module == 14) lines.blank();
        }
        // Goes by a row having been met, not by its amount, so a contribution of zero still prints
        // its line, as dots.
        if (pension_found) {
            lines.blank();
            lines.add(SItem, amounts(QStringLiteral("PENZIJNÍ  PŘIPOJIŠTĚNÍ"), pension, last_module));
            lines.add(SItem, {QStringLiteral("PLACENÉ  ORGANIZACÍ")});
        }
    }
    return lines;
}

} // namespace morvel::payroll
