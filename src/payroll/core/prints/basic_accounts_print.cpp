/*
 * Builds the layout of the bank accounts list and the data that fills it, as two separate
 * functions that meet only through the field names. The data side turns payees and insurers into
 * lines tagged with a kind from 1 to 5, sorts them by kind and adds the heading of each kind. The
 * layout groups on "kod" and prints "skupina" as the group's heading, so a column renamed on one
 * side has to be renamed on the other.
 */
#include "payroll/core/prints/basic_accounts_print.h"

#include "ledger/core/costs/cost_print_frame.h"
#include "platform/report/report_builder.h"

#include <algorithm>

namespace morvel::payroll {

namespace {

// The kind less one is the index, without a range check, so callers must pass 1 to 5: kind 3 gives
// the third heading.
QString kind_heading(int kind) {
    static const char* const headings[] = {"sociální pojištění", "zdravotní pojišťovny a penzijní fondy", "daň zálohová",
                                           "daň srážková", "příspěvek odborovému svazu"};
    return QString::fromUtf8(headings[kind - 1]);
}

// Pads with zeros on the left, so "800" becomes "0800". A text that is no number converts to 0 and
// gives "0000".
QString four_digits(const QString& number) { return QStringLiteral("%1").arg(number.toInt(), 4, 10, QLatin1Char('0')); }

} // namespace

report::Report basic_accounts_report() {
    constexpr double width = 190;
    report::ReportBuilder b(QStringLiteral("TForm99"), QStringLiteral("základní bankovní účty"));
    b.margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 9});
    ledger::begin_cost_print(b, width, 32);
    b.text(QStringLiteral("ZÁKLADNÍ  BANKOVNÍ  ÚČTY"), 0, 23, width, 7).size(12).bold().center();
    b.column_header(11).repeat_on_new_page();
    b.text(QStringLiteral("bankovní účet"), 0, 0.5, 45, 5);
    b.text(QStringLiteral("kód"), 48, 0.5, 14, 5).right();
    b.text(QStringLiteral("banky"), 48, 5, 14, 5).right();
    b.text(QStringLiteral("variabilní"), 66, 0.5, 28, 5);
    b.text(QStringLiteral("symbol"), 66, 5, 28, 5);
    b.text(QStringLiteral("konst."), 96, 0.5, 14, 5).right();
    b.text(QStringLiteral("symbol"), 96, 5, 14, 5).right();
    b.text(QStringLiteral("jméno zdravotní pojišťovny"), 115, 0.5, 75, 5);
    b.line(0, 10.5, width, 10.5);
    b.group_header(0, QStringLiteral("kod"), 8);
    b.field(QStringLiteral("skupina"), 0, 2, 120, 5).bold();
    b.detail(5);
    b.field(QStringLiteral("Ucet"), 0, 0, 45, 5);
    b.field(QStringLiteral("Kod_banky"), 48, 0, 14, 5).right();
    b.field(QStringLiteral("Variabilni"), 66, 0, 28, 5);
    b.field(QStringLiteral("Konstantni"), 96, 0, 14, 5).right();
    b.field(QStringLiteral("jmeno_pojistovny"), 115, 0, 75, 5);
    b.summary(10);
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 3, width, 5).center();
    b.page_footer(7);
    b.field(QStringLiteral("'konec stránky: ' + PAGE"), 0, 1, width, 5).right();
    return b.build();
}

report::DataSources basic_accounts_print_sources(const std::array<BankPayee, 4>& payees, const QList<Insurer>& insurers,
                                                 const ledger::FirmSetup& firm, int year, const QDateTime& printed) {
    struct Line {
        int kind;
        QVariantList values;
    };
    std::vector<Line> lines;
    // The payees carry no kind of their own; their position decides it. The second payee gets kind
    // 3, because 2 is kept for the insurers.
    constexpr int payee_kinds[] = {1, 3, 4, 5};
    for (std::size_t i = 0; i < payees.size(); ++i) {
        const BankPayee& p = payees[i];
        lines.push_back({payee_kinds[i], {p.account, p.bank_code, p.variable, p.constant, QString()}});
    }
    // The insurer's number is padded to two digits before its name, so number 7 starts with "07 -
    // ".
    for (const Insurer& insurer : insurers)
        lines.push_back({2,
                         {insurer.bank.account, four_digits(insurer.bank.bank_code), insurer.bank.variable_symbol,
                          four_digits(insurer.bank.constant_symbol),
                          QStringLiteral("%1 - %2").arg(insurer.number, 2, 10, QLatin1Char('0')).arg(insurer.name)}});
    // Insurers were appended last and move here between kinds 1 and 3. The sort must be stable to
    // keep them in the order given.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.kind < b.kind; });

    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("kod"), QStringLiteral("skupina"), QStringLiteral("Ucet"), QStringLiteral("Kod_banky"),
                    QStringLiteral("Variabilni"), QStringLiteral("Konstantni"), QStringLiteral("jmeno_pojistovny")});
    // Kind and heading come before the five stored values, which fills the seven columns in the
    // order declared above.
    for (const Line& line : lines) rows->add_row(QVariantList{line.kind, kind_heading(line.kind)} + line.values);
    return ledger::cost_print_sources(rows, firm, year, printed);
}

} // namespace morvel::payroll
