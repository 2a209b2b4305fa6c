/*
 * Turns the typed selection into checked values, words it for headings and reads the pay-list rows
 * it covers. A refused entry leaves as a StatisticsSelectionFault naming the edit at fault,
 * whichever check found it. After parse the months lie within 1 to 12 and in order, which months()
 * and the texts rely on. missing_pay_lists and read_selected_rows test the same table names, so a
 * month reported missing is one that the reading skips.
 */
#include "payroll/core/item_statistics/statistics_selection.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"

namespace morvel::payroll {

namespace {

// Text that is not one or two ASCII digits becomes month 0 and fails the same range test as "13".
// So "07" gives 7, while "+7", "1.5" and "012" are refused. The code limit is needed because
// isDigit also accepts digits of other scripts.
int selection_month(const QString& typed, int blank, const QString& edit) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return blank;
    bool digits = text.size() <= 2;
    for (QChar c : text) digits = digits && c.isDigit() && c.unicode() < 128;
    const int month = digits ? text.toInt() : 0;
    if (month < 1 || month > 12) throw StatisticsSelectionFault(edit, QStringLiteral("Měsíc musí být číslo 1 až 12."));
    return month;
}

// Maps the filter's field index to an edit name: 0 and 1 are Edit3 and Edit4, and from 2 on the
// number is 9 + field, so 2 gives Edit11.
QString filter_edit(int field) {
    if (field == 0) return QStringLiteral("Edit3");
    if (field == 1) return QStringLiteral("Edit4");
    return QStringLiteral("Edit%1").arg(9 + field);
}

} // namespace

StatisticsSelection StatisticsSelection::parse(const StatisticsSelectionTexts& texts) {
    StatisticsSelection s;
    s.first_month = selection_month(texts.month_from, 1, QStringLiteral("Edit1"));
    s.last_month = selection_month(texts.month_to, 12, QStringLiteral("Edit2"));
    if (s.first_month > s.last_month)
        throw StatisticsSelectionFault(QStringLiteral("Edit1"), QStringLiteral("Měsíc od nesmí být větší než měsíc do."));
    try {
        s.filter = OutputFilter::parse(texts.employees, texts.alphabetical);
    } catch (const OutputFilterError& e) {
        // Rethrown as the selection's own fault, so a caller of parse handles filter and month
        // errors alike.
        throw StatisticsSelectionFault(filter_edit(e.field), e.text);
    }
    return s;
}

QList<int> StatisticsSelection::months() const {
    QList<int> months;
    for (int m = first_month; m <= last_month; ++m) months << m;
    return months;
}

QString StatisticsSelection::restriction_line() const {
    return filter.restriction.isEmpty() ? QStringLiteral("BEZ  OMEZENÍ") : QStringLiteral("OMEZENÍ: ") + filter.restriction;
}

QString StatisticsSelection::numbered_title(const QString& text, int year) const {
    if (first_month == last_month) return QStringLiteral("%1%2 / %3").arg(text).arg(first_month).arg(year);
    return QStringLiteral("%1%2 - %3 / %4").arg(text).arg(first_month).arg(last_month).arg(year);
}

QString StatisticsSelection::named_period(const QString& joint, int year) const {
    if (first_month == last_month) return month_name(first_month, year);
    // The first month is named with year 0, which leaves its year out; the year then stands once,
    // after the last month.
    return month_name(first_month, 0) + joint + month_name(last_month, year);
}

int statistics_option(const QString& typed, int blank, const QString& edit, const QString& message) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return blank;
    // Six digits at most keep toInt within range; "000120" gives 120.
    bool digits = text.size() <= 6;
    for (QChar c : text) digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits) throw StatisticsSelectionFault(edit, message);
    return text.toInt();
}

QStringList missing_pay_lists(store::Database& payroll, const StatisticsSelection& selection) {
    QStringList missing;
    for (int m : selection.months())
        if (!payroll.tableExists(pay_list_name(m)))
            missing << QStringLiteral("Nebyl nalezen soubor \"LISTIN%1.DB\".").arg(m, 2, 10, QLatin1Char('0'));
    return missing;
}

QString missing_pay_lists_question(const QStringList& missing) {
    return missing.join(QLatin1Char('\n')) + QStringLiteral("\n\nPokračovat?");
}

std::vector<PayListRow> read_selected_rows(store::Database& payroll, const StatisticsSelection& selection,
                                           const QString& condition, const QVariantList& params) {
    std::vector<PayListRow> rows;
    for (int m : selection.months()) {
        if (!payroll.tableExists(pay_list_name(m))) continue;
        std::vector<PayListRow> month = read_month_rows(payroll, selection.filter, m, condition, params);
        // The table's month, whatever a row's own month field says.
        for (PayListRow& row : month) row.month = m;
        // `month` is discarded after this, so its rows are moved instead of copied.
        rows.insert(rows.end(), std::make_move_iterator(month.begin()), std::make_move_iterator(month.end()));
    }
    // Sorting waits until all months are joined and `month` is set on the rows, since the order
    // puts an employee's months together.
    sort_pay_list_rows(rows, selection.filter.alphabetical, RowOrder::MonthCounter);
    return rows;
}

} // namespace morvel::payroll
