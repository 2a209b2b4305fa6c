#pragma once
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/outputs/output_filter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The common selection of the item statistics: months, the employee range and the ten optional
// aspects as typed, and the sort order.
struct StatisticsSelectionTexts {
    QString month_from;
    QString month_to;
    OutputFilterTexts employees;
    bool alphabetical = false;
};

// A field of the selection that cannot be taken; `edit` is the object name of its edit.
struct StatisticsSelectionFault : std::runtime_error {
    StatisticsSelectionFault(const QString& edit, const QString& message)
        : std::runtime_error(message.toStdString()), edit(edit), text(message) {}
    QString edit;
    QString text;
};

struct StatisticsSelection {
    int first_month = 1;
    int last_month = 12;
    OutputFilter filter;  // employee range, aspects (-1: none) and sort

    // Blank months are 1 and 12; a month outside 1-12, a first month after the last and anything
    // that is no whole number are refused (StatisticsSelectionFault).
    static StatisticsSelection parse(const StatisticsSelectionTexts& texts);

    QList<int> months() const;
    // "OMEZENÍ: pracovníci  1  -  20   V3: 2", or "BEZ  OMEZENÍ".
    QString restriction_line() const;
    // `text` + "3 / 2026" for one month, `text` + "1 - 6 / 2026" for more.
    QString numbered_title(const QString& text, int year) const;
    // "leden 2026" for one month, "leden" + `joint` + "červen 2026" for more.
    QString named_period(const QString& joint, int year) const;
};

// A report option typed into a digits-only edit: blank gives `blank`; anything but a whole number
// without sign is refused with `message` (StatisticsSelectionFault naming `edit`).
int statistics_option(const QString& typed, int blank, const QString& edit, const QString& message);

// "Nebyl nalezen soubor "LISTIN02.DB"." for each month of the selection without a pay list.
QStringList missing_pay_lists(store::Database& payroll, const StatisticsSelection& selection);
// The question asked before a report that needs every month: the lines, then "Pokračovat?".
QString missing_pay_lists_question(const QStringList& missing);
inline const QString no_pay_lists_text = QStringLiteral("V datovém adresáři nejsou žádné výplatní listiny.");

// The pay-list rows of the selection's months (a missing month gives none) whose module and row
// pass `condition` (bound values, " AND Modul IN (2, 4)"); sorted by employee (number, or Czech
// alphabetical order of surname and first name, then number), month and row counter.
std::vector<PayListRow> read_selected_rows(store::Database& payroll, const StatisticsSelection& selection,
                                           const QString& condition, const QVariantList& params = {});

} // namespace morvel::payroll
