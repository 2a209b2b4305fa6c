/*
 * Prints the items of a bank order under their recipients and the total of all of them. The data
 * side walks the rows once, closes each run of equal keys with a sum or a blank line, and hands
 * over the heading texts and the total as named values. The layout takes its columns from one list
 * of captions, which is paired by position with the list of field names that also defines the
 * dataset.
 */
#include "payroll/core/prints/deduction_breakdown_print.h"

#include "ledger/core/costs/cost_print_frame.h"
#include "payroll/core/prints/column_headings.h"
#include "platform/report/report_builder.h"

namespace morvel::payroll {

namespace {

// Drops trailing zeros and then a bare decimal point, and writes a comma: 1250.50 gives "1250,5"
// and 300 gives "300". The zeros of 300 survive because the loop stops at the point, which is why
// the text must start with two decimals.
QString shortest_amount(double value) {
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The order is shared by three places: the captions of the report, the fields placed under them
// and the values of each added row. Change them together.
const QStringList breakdown_fields{
    QStringLiteral("castka"),  QStringLiteral("jmeno"), QStringLiteral("cislo"),
    QStringLiteral("sloupec"), QStringLiteral("ucet"),  QStringLiteral("kod"),
    QStringLiteral("vs"),      QStringLiteral("ks"),    QStringLiteral("ss")};

} // namespace

report::Report deduction_breakdown_report() {
    constexpr double width = 277;
    report::ReportBuilder b(QStringLiteral("TForm78"), QStringLiteral("rozpis srážek z bankovního příkazu"));
    b.landscape().margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    ledger::begin_cost_print(b, width, 44);
    // Both names get their values in deduction_breakdown_sources.
    b.variable(QStringLiteral("banka")).variable(QStringLiteral("celkem"));
    b.field(QStringLiteral("nadpis"), 0, 23, width, 6).size(11).bold().center();
    b.field(QStringLiteral("omezeni"), 0, 30, width, 5).center();
    b.text(QStringLiteral("jaká banka - číslo účtu:"), 0, 37, 40, 5);
    b.field(QStringLiteral("banka"), 42, 37, 150, 5).bold();
    b.column_header(10).repeat_on_new_page();
    const std::initializer_list<ColumnHeading> heads{
        {"částka Kč", "", 0, 22, true},           {"p ř í j m e n í   -   j m é n o", "", 25, 55, false},
        {"číslo", "pracovníka", 82, 18, true},    {"sloupec", "", 103, 55, false},
        {"bankovní účet", "", 160, 38, false},    {"kód", "banky", 199, 12, true},
        {"variabilní", "symbol", 214, 22, false}, {"konst.", "symbol", 238, 12, true},
        {"specifický", "symbol", 252, 25, false}};
    add_column_headings(b, heads);
    b.line(0, 9.5, width, 9.5);
    b.detail(4.5);
    // Walks the captions and the field names in step, so each field takes the position, width and
    // alignment of its caption. There must be at least as many names as captions.
    int field = 0;
    for (const ColumnHeading& h : heads) {
        b.field(breakdown_fields[field++], h.x, 0, h.w, 4.5);
        if (h.right) b.right();
    }
    b.summary(14);
    b.field(QStringLiteral("celkem + ' Kč  =  CELKOVÝ  SOUČET'"), 0, 1, 120, 5).bold();
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 8, width, 5).center();
    b.page_footer(7);
    b.field(QStringLiteral("'konec stránky: ' + PAGE"), 0, 1, width, 5).right();
    return b.build();
}

QString breakdown_title(const QString& due) {
    QString date = due.trimmed();
    // Only six characters without a point are rearranged: "150226" becomes "15.02.2026", while
    // "1.2.26", also six long, stays as typed.
    if (date.size() == 6 && !date.contains(QLatin1Char('.')))
        date = date.left(2) + QLatin1Char('.') + date.mid(2, 2) + QStringLiteral(".20") + date.mid(4, 2);
    const QString heading = QStringLiteral("ROZPIS  POLOŽEK  BANKOVNÍHO  PŘÍKAZU");
    return date.isEmpty() ? heading : heading + QStringLiteral("  splatný  dne  ") + date;
}

report::DataSources deduction_breakdown_sources(const QList<BreakdownRow>& rows,
                                                const BreakdownHeading& heading,
                                                const ledger::FirmSetup& firm, int year,
                                                const QDateTime& printed) {
    auto lines = std::make_shared<report::MemoryDataset>(breakdown_fields);
    double total = 0;
    // One pass handles one recipient; first moves on to end at the bottom of the loop. Only
    // neighbouring rows are compared, so the rows must arrive with equal keys together, or a
    // recipient is split into several sums.
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype end = first;
        double sum = 0;
        for (; end < rows.size() && rows[end].key() == rows[first].key(); ++end) {
            const BreakdownRow& r = rows[end];
            sum += r.amount;
            lines->add_row({shortest_amount(r.amount), r.employee_name, r.employee,
                            QStringLiteral("%1 - %2").arg(r.column).arg(r.column_name), r.account,
                            r.bank_code, r.variable, r.constant, r.specific});
        }
        // A recipient of one employee needs no sum of its own.
        lines->add_row({end - first > 1 ? shortest_amount(sum) : QString(), QString(), QString(), QString(),
                        QString(), QString(), QString(), QString(), QString()});
        // Counts single-row recipients too, although their closing line is blank. Amounts 500 and
        // 300 for one recipient and 200 for another print a sum of 800, a blank line and a total
        // of 1000.
        total += sum;
        first = end;
    }
    report::DataSources sources = ledger::cost_print_sources(lines, firm, year, printed);
    sources.set(QStringLiteral("nadpis"), heading.title)
        .set(QStringLiteral("omezeni"), heading.restriction)
        .set(QStringLiteral("banka"), heading.bank_line)
        .set(QStringLiteral("celkem"), shortest_amount(total));
    return sources;
}

} // namespace morvel::payroll
