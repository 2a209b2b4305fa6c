#include "payroll/core/outputs/pay_list_print.h"

#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"

#include <cmath>

namespace morvel::payroll {

namespace {

constexpr double kFirstSlotX = 52;
constexpr double kSlotWidth = 14.0;
constexpr double kWidth = 277;

const char* const kSlotHeads[pay_list_slots][2] = {
    {"d n y", "odpr.-neodpr."}, {"", ""}, {"h o d i n y", "odpr.-neodpr.-vedl."}, {"", ""}, {"", ""},
    {"hrubá", "mzda"},          {"sociální", "dávky"}, {"jiné", "dávky"},       {"příjem", "celkem"},
    {"sociální", "pojištění"},  {"zdravotní", "pojištění"}, {"daň", "z příjmu"}, {"ostatní", "srážky"},
    {"srážky", "celkem"},       {"záloha", ""},           {"k výplatě", ""}};

struct SlotAdder {
    std::array<AmountSum, pay_list_slots> sums;
    SlotSums values() const {
        SlotSums v{};
        for (int i = 0; i < pay_list_slots; ++i) v[i] = sums[i].value();
        return v;
    }
};

bool prints(const SlotSums& month, bool has_value, PayeeChoice choice) {
    switch (choice) {
    case PayeeChoice::ToPay: return std::fabs(month[15]) > 0.001;
    case PayeeChoice::WithIncome: return std::fabs(month[8]) > 0.001;
    case PayeeChoice::WithAnyValue: return has_value;
    case PayeeChoice::Everyone: return true;
    }
    return true;
}

QStringList line_fields() {
    QStringList f{QStringLiteral("druh"), QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("popis")};
    for (int i = 1; i <= pay_list_slots; ++i) f << QStringLiteral("s%1").arg(i);
    return f;
}

void add_values_line(report::MemoryDataset& ds, const QString& kind, const QString& label, const SlotSums& v,
                     const QVariant& number = {}, const QString& name = {}) {
    QVariantList row{kind, number, name, label};
    for (double x : v) row << amount_or_two_dots(x);
    ds.add_row(row);
}

} // namespace

int pay_list_slot(int module) {
    switch (module) {
    case 51: return 0;
    case 52: return 1;
    case 53: return 2;
    case 54: return 3;
    case 55: return 4;
    case 2: return 5;
    case 4: return 6;
    case 5: return 7;
    case 6: return 8;
    case 7: return 9;
    case 8: return 10;
    case 9: return 11;
    case 10:
    case 11: return 12;
    case 12: return 13;
    case 13: return 14;
    case 14: return 15;
    default: return -1;
    }
}

QString amount_or_two_dots(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("..") : print_amount(x); }

PrintedPayList sum_pay_list(const std::vector<PayListRow>& rows, int month, PayeeChoice choice) {
    PrintedPayList list;
    SlotAdder total_month, total_year;
    for (size_t i = 0; i < rows.size();) {
        SlotAdder em, ey;
        bool has_value = false;
        size_t j = i;
        for (; j < rows.size() && rows[j].employee == rows[i].employee; ++j) {
            const PayListRow& r = rows[j];
            const int slot = pay_list_slot(r.module);
            if (slot < 0) continue;
            if (r.month == month) {
                em.sums[slot].add(r.value);
                total_month.sums[slot].add(r.value);
                has_value = true;
            }
            ey.sums[slot].add(r.value);
            total_year.sums[slot].add(r.value);
        }
        PayListEmployee e{rows[i].employee, rows[i].surname, rows[i].first_name, em.values(), ey.values()};
        if (prints(e.month, has_value, choice)) list.employees.push_back(e);
        i = j;
    }
    list.total_month = total_month.values();
    list.total_year = total_year.values();
    return list;
}

report::Report pay_list_report() {
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("výplatní listina"));
    b.paper(report::PageSetup{}).landscape();
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 6});
    begin_output_print(b, kWidth);
    b.column_header(9);
    b.text(QStringLiteral("číslo  příjmení  jméno"), 0, 0, 50, 4);
    // Days take two columns and hours three under one heading each.
    for (const auto& [first, count] : {std::pair(0, 2), std::pair(2, 3)}) {
        const double x = kFirstSlotX + first * kSlotWidth;
        b.text(QString::fromUtf8(kSlotHeads[first][0]), x, 0, count * kSlotWidth, 4).center();
        b.text(QString::fromUtf8(kSlotHeads[first][1]), x, 4, count * kSlotWidth, 4).center();
    }
    for (int i = 5; i < pay_list_slots; ++i) {
        const double x = kFirstSlotX + i * kSlotWidth;
        b.text(QString::fromUtf8(kSlotHeads[i][0]), x, 0, kSlotWidth, 4).right();
        b.text(QString::fromUtf8(kSlotHeads[i][1]), x, 4, kSlotWidth, 4).right();
    }
    b.line(0, 8.6, kWidth, 8.6);
    b.detail(3.6);
    b.field(QStringLiteral("cislo"), 0, 0, 10, 3.6).right();
    b.field(QStringLiteral("jmeno"), 12, 0, 60, 3.6).bold();
    b.field(QStringLiteral("popis"), 30, 0, 21, 3.6).right();
    for (int i = 0; i < pay_list_slots; ++i)
        b.field(QStringLiteral("s%1").arg(i + 1), kFirstSlotX + i * kSlotWidth, 0, kSlotWidth, 3.6).right();
    b.summary(8);
    end_output_print(b, kWidth, 2);
    return b.build();
}

report::DataSources pay_list_sources(const PrintedPayList& list, int month, const ledger::FirmSetup& firm,
                                     const QString& restriction, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(line_fields());
    const QString month_label = QStringLiteral("%1 :").arg(month);
    const QString months_label = QStringLiteral("1 - %1 :").arg(month);
    QVariantList blank(line_fields().size());
    for (const PayListEmployee& e : list.employees) {
        QVariantList heading(blank);
        heading[1] = e.employee;
        heading[2] = e.surname.trimmed() + QStringLiteral("  ") + e.first_name.trimmed();
        ds->add_row(heading);
        add_values_line(*ds, QStringLiteral("m"), month_label, e.month);
        add_values_line(*ds, QStringLiteral("r"), months_label, e.year);
    }
    QVariantList total(blank);
    total[2] = QStringLiteral("CELKOVÝ  SOUČET  ( všichni pracovníci )");
    ds->add_row(total);
    add_values_line(*ds, QStringLiteral("m"), month_label, list.total_month);
    add_values_line(*ds, QStringLiteral("r"), months_label, list.total_year);
    OutputHeading h;
    h.title = QStringLiteral("VÝPLATNÍ  LISTINA  -  ") + month_name(month, year);
    h.restriction = restriction;
    h.year = year;
    return output_print_sources(ds, firm, h);
}

} // namespace morvel::payroll
