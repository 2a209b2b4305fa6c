#include "payroll/core/employees/holiday_recomputation.h"

#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <QDir>
#include <QHash>
#include <cmath>

namespace morvel::payroll {

namespace {

const QString kDone = QStringLiteral("proveden_prepocet");

QString holiday_section(int year) { return QStringLiteral("dovolena%1").arg(year); }

// Hours and days are kept to the hundredth; sums of drawn halves must not leave float noise.
double hundredths(double value) { return std::round(value * 100) / 100; }

struct LastYearCard {
    double entitlement_hours = 0;
    double hours_left = 0;
    double days_left = 0;
};

void tell(const std::function<void(const QString&)>& progress, const QString& text) {
    if (progress) progress(text);
}

} // namespace

bool holiday_recomputation_done(const QString& payroll_folder, int year) {
    bool ok = false;
    const int value = IniDocument::load(statutory_file_path(payroll_folder))
                          .value(holiday_section(year), kDone, QString())
                          .toInt(&ok);
    return ok && value != 0;
}

bool holiday_recomputation_offered(const QString& payroll_folder, int processed_year, int current_year) {
    // A year carried over in December is recomputed before the calendar reaches it.
    return (processed_year == current_year || processed_year == current_year + 1) &&
           !holiday_recomputation_done(payroll_folder, processed_year);
}

int recompute_holiday_entitlement(const QString& payroll_folder, const QString& previous_payroll_folder, int year,
                                  const std::function<void(const QString&)>& progress) {
    tell(progress, QStringLiteral("Otevírám tabulky..."));
    const QString previous_folder = resolve_path(previous_payroll_folder);
    if (previous_payroll_folder.isEmpty() || !QDir(previous_folder).exists())
        throw ActionError(QStringLiteral("Mzdy minulého roku nejsou k dispozici (%1).").arg(previous_payroll_folder));
    store::Database previous(previous_folder);
    if (!previous.tableExists(QStringLiteral("Os_karty")))
        throw ActionError(QStringLiteral("Ve mzdách minulého roku chybí kartotéka pracovníků (%1).").arg(previous_payroll_folder));

    // The first card of a number counts, as a look-up by number finds it.
    QHash<int, LastYearCard> last_year;
    const bool has_hours_left = previous.fieldInfo(QStringLiteral("Os_karty"), QStringLiteral("DOVOLENA_NEVYCERPANO_HOD")).type !=
                                store::FieldType::None;
    store::Query cards = previous.query(
        has_hours_left
            ? QStringLiteral("SELECT Cislo, Dovolena_narok, DOVOLENA_NEVYCERPANO_HOD, Dovolena_nevycerpano FROM Os_karty ORDER BY Pocitadlo")
            : QStringLiteral("SELECT Cislo, Dovolena_narok, 0, Dovolena_nevycerpano FROM Os_karty ORDER BY Pocitadlo"));
    while (cards.next()) {
        const int number = cards.value(0).toInt();
        if (!last_year.contains(number))
            last_year.insert(number, {cards.value(1).toDouble(), cards.value(2).toDouble(), cards.value(3).toDouble()});
    }
    const PayListSums drawn(previous, 1, 12);

    store::Database payroll(resolve_path(payroll_folder));
    int changed = 0;
    payroll.transaction(
        [&] {
            const QList<store::Record> current =
                payroll.query(QStringLiteral("SELECT Pocitadlo, Cislo_min_rok FROM Os_karty ORDER BY Pocitadlo")).all();
            for (const store::Record& card : current) {
                const int before = card.integer(QStringLiteral("Cislo_min_rok"));
                const auto found = last_year.constFind(before);
                if (found == last_year.constEnd()) continue;
                tell(progress, QStringLiteral("Zpracovávám pracovníka číslo %1...").arg(before));
                payroll.exec(QStringLiteral("UPDATE Os_karty SET Dovolena_narok = ?, DOVOLENA_NEVYCERPANO_HOD = ?,"
                                            " Dovolena_nevycerpano = ? WHERE Pocitadlo = ?"),
                             {found->entitlement_hours,
                              hundredths(found->entitlement_hours + found->hours_left - drawn.sum(before, 72)),
                              hundredths(found->days_left - drawn.sum(before, 71)), card.value(QStringLiteral("Pocitadlo"))});
                ++changed;
            }
        },
        {QStringLiteral("Os_karty")});
    update_ini(statutory_file_path(payroll_folder), [&](IniDocument& doc) {
        doc.set_value(holiday_section(year), kDone, QStringLiteral("1"));
        return true;
    });
    return changed;
}

} // namespace morvel::payroll
