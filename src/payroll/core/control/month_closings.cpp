#include "payroll/core/control/month_closings.h"

#include "shared/core/dates.h"

namespace morvel::payroll {

int first_open_month(const std::array<QString, 12>& marks) {
    int last_closed = 0;
    for (int m = 1; m <= 12; ++m)
        if (!marks[m - 1].trimmed().isEmpty()) last_closed = m;
    return last_closed + 1;
}

MonthVerdict month_guard(MonthWork work, int month, int first_open, int year,
                         const std::function<bool()>& entry_allowed) {
    const bool gross = work == MonthWork::GrossWages;
    if (month == first_open) return {};
    if (month > first_open) return {true, QStringLiteral("Nedodrželi jste posloupnost měsíců!")};
    if (first_open - month == 1)
        return {true, gross ? QStringLiteral("Vstupujete do uzavřeného měsíce!")
                            : QStringLiteral("Budete zpracovávat uzavřený měsíc!")};
    if (entry_allowed && entry_allowed())
        return {true, QStringLiteral("Vstupujete do uzavřeného měsíce a jste zodpovědní za korektnost prováděných akcí!")};
    return {false, QStringLiteral("Měsíc ") + month_name(month, year) +
                       (gross ? QStringLiteral(" je již uzavřen - nelze do něho vstoupit bez povolení!")
                              : QStringLiteral(" je již uzavřen - výplaty nelze zpracovat bez povolení!"))};
}

QString month_closed_by_posting_text(int first_open_before, int first_open_after, int year) {
    if (first_open_after <= first_open_before) return {};
    const int closed = first_open_after - 1;
    const QString months = closed == first_open_before ? QStringLiteral("Zaúčtováním mezd se uzavřel měsíc %1/%2.").arg(closed).arg(year)
                                                       : QStringLiteral("Zaúčtováním mezd se uzavřely měsíce %1 až %2/%3.")
                                                             .arg(first_open_before)
                                                             .arg(closed)
                                                             .arg(year);
    if (first_open_after > 12) return months + QStringLiteral(" Všechny měsíce roku %1 jsou uzavřené.").arg(year);
    return months + QStringLiteral(" Dále se zpracovává měsíc %1/%2.").arg(first_open_after).arg(year);
}

} // namespace morvel::payroll
