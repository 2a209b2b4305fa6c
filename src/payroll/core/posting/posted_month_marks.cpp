#include "payroll/core/posting/posted_month_marks.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/posting/wage_posting.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

namespace morvel::payroll {

QList<int> mark_months_posted_in_journal(const QString& payroll_folder, const QString& ledger_folder, int year) {
    QList<int> marked;
    const QString record_path = payroll_settings_path(payroll_folder);
    const QString journal = find_entry(ledger_folder, QStringLiteral("Uctovano.db"));
    if (!QFileInfo::exists(record_path) || journal.isEmpty()) return marked;
    PayrollSettingsRecord record = PayrollSettingsRecord::load(record_path);
    store::Database ledger(ledger_folder);
    for (int month = 1; month <= 12; ++month) {
        if (!record.month_posted_marks[month - 1].trimmed().isEmpty()) continue;
        const QVariant written = ledger.scalar(
            QStringLiteral("SELECT MAX(COALESCE(Datum_Zapisu, '')) FROM Uctovano WHERE Rok_zuctovani = ? AND "
                           "Mesic_zuctovani = ? AND UPPER(Puvod) LIKE ?"),
            {year, month, QStringLiteral("%") + wage_origin_mark + QStringLiteral("%")});
        if (written.isNull()) continue;  // no wage row in the month
        QDate day = QDateTime::fromString(written.toString().left(19), Qt::ISODate).date();
        if (!day.isValid()) day = QDate::fromString(written.toString().left(10), Qt::ISODate);
        if (!day.isValid()) day = QDate::currentDate();
        record.month_posted_marks[month - 1] = day.toString(QStringLiteral("d.M.yyyy"));
        marked << month;
    }
    if (!marked.isEmpty()) record.save(record_path);
    return marked;
}

} // namespace morvel::payroll
