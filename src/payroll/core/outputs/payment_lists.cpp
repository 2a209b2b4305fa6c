#include "payroll/core/outputs/payment_lists.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "payroll/core/outputs/employee_facts.h"
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/outputs/pay_slips.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"

#include <QHash>

#include <cmath>

namespace morvel::payroll {

namespace {

void add_line(PaymentList& list, AmountSum& total, int employee, const QString& surname, const QString& first,
              double amount) {
    if (std::fabs(amount) <= 0.001) return;
    list.lines.push_back({employee, surname, first, amount});
    total.add(amount);
}

} // namespace

PaymentList advance_list(store::Database& payroll, const OutputFilter& filter, const PayrollSettingsRecord& settings,
                         int month, int year) {
    PaymentList list;
    list.title = QStringLiteral("výplatní listina záloh");
    list.heading = QStringLiteral("VÝPLATNÍ  LISTINA  ZÁLOH  -  ") + month_name(month, year);
    const int column = settings.module_first_column(13);
    QHash<int, double> advances;
    if (column > 0) {
        store::Query q = payroll.query(
            QStringLiteral("SELECT Cislo_pracovnika, Kcs FROM Fixni WHERE Sloupec = ? ORDER BY Pocitadlo"), {column});
        while (q.next()) advances[q.value(0).toInt()] = crowns_half_even(q.value(1).toDouble());
    }
    AmountSum total;
    for (const EmployeeFacts& card : read_employee_facts(payroll, filter, month))
        add_line(list, total, card.number, card.surname, card.first_name, advances.value(card.number));
    list.total = total.value();
    return list;
}

PaymentList pay_off_list(store::Database& payroll, const OutputFilter& filter, int month, int year) {
    PaymentList list;
    list.title = QStringLiteral("listina k převzetí výplaty");
    list.heading = QStringLiteral("LISTINA  K  PŘEVZETÍ  VÝPLATY  -  ") + month_name(month, year);
    AmountSum total;
    for (const PayListRow& r : read_month_rows(payroll, filter, month, QStringLiteral(" AND Modul = ?"), {14}))
        add_line(list, total, r.employee, r.surname, r.first_name, r.value);
    list.total = total.value();
    return list;
}

report::Report payment_list_report(const QString& title) {
    constexpr double width = 190;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), title);
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    b.variable(QStringLiteral("celkem"));
    b.column_header(10);
    b.text(QStringLiteral("číslo"), 0, 0, 20, 4.5).right();
    b.text(QStringLiteral("pracovníka"), 0, 4.5, 20, 4.5).right();
    b.text(QStringLiteral("p ř í j m e n í   -   j m é n o"), 25, 4.5, 80, 4.5);
    b.text(QStringLiteral("k výplatě"), 105, 4.5, 30, 4.5).right();
    b.text(QStringLiteral("p o d p i s"), 140, 4.5, 50, 4.5).center();
    b.line(0, 9.5, width, 9.5);
    b.detail(8);
    b.field(QStringLiteral("cislo"), 0, 2, 20, 5).right();
    b.field(QStringLiteral("jmeno"), 25, 2, 80, 5);
    b.field(QStringLiteral("castka"), 105, 2, 30, 5).right();
    b.line(140, 7, width, 7);
    b.summary(16);
    b.text(QStringLiteral("CELKOVÝ  SOUČET:"), 25, 2, 60, 5).bold();
    b.field(QStringLiteral("celkem"), 105, 2, 30, 5).right().bold();
    b.text(QStringLiteral("Kč"), 136, 2, 10, 5).bold();
    end_output_print(b, width, 9);
    return b.build();
}

report::DataSources payment_list_sources(const PaymentList& list, const ledger::FirmSetup& firm,
                                         const QString& restriction, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("castka")});
    for (const PaymentLine& l : list.lines)
        ds->add_row({l.employee, l.surname.trimmed() + QStringLiteral("   ") + l.first_name.trimmed(), print_amount(l.amount)});
    OutputHeading h;
    h.title = list.heading;
    h.restriction = restriction;
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    sources.set(QStringLiteral("celkem"), print_amount(list.total));
    return sources;
}

} // namespace morvel::payroll
