#include "service/core/journal/bulk_correction.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QStringList>
#include <cmath>

namespace morvel::service {

namespace {

std::optional<int> number_or_none(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const int value = t.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool any(const BulkCorrection::Values& v) {
    return v.document || v.su || v.au || v.centre || v.output || v.partner;
}

struct MatchColumn {
    const char* column;
    std::optional<int> BulkCorrection::Values::* value;
};

const MatchColumn match_columns[] = {
    {"Doklad", &BulkCorrection::Values::document}, {"Su", &BulkCorrection::Values::su},
    {"Au", &BulkCorrection::Values::au},           {"St", &BulkCorrection::Values::centre},
    {"Vykon", &BulkCorrection::Values::output},    {"Dod_odb", &BulkCorrection::Values::partner},
};

} // namespace

DateValue correction_posting_date(const QString& text, int firm_year) {
    if (text.size() != 8) return {};
    for (const QChar c : text)
        if (!c.isDigit()) return {};
    const int day = text.left(2).toInt(), month = text.mid(2, 2).toInt(), year = text.mid(4).toInt();
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(month, year)) return {};
    if (year != firm_year && (year < 2000 || year > 2099)) return {};
    // 29 February of a century year that is not a leap year has no calendar day.
    const QDate date(year, month, day);
    return date.isValid() ? DateValue::fromDate(date) : DateValue();
}

bool correction_month_ok(const QString& text) {
    if (text.trimmed().isEmpty()) return true;
    const std::optional<int> month = number_or_none(text);
    return month && *month >= 0 && *month <= 12;
}

BulkCorrection bulk_correction_of(const BulkCorrectionFields& f, int firm_year) {
    BulkCorrection c;
    c.month = f.month.trimmed().isEmpty() ? -1 : number_or_none(f.month).value_or(-1);
    c.old_values = {number_or_none(f.old_document), number_or_none(f.old_su),     number_or_none(f.old_au),
                    number_or_none(f.old_centre),   number_or_none(f.old_output), number_or_none(f.old_partner)};
    c.new_values = {number_or_none(f.new_document), number_or_none(f.new_su),     number_or_none(f.new_au),
                    number_or_none(f.new_centre),   number_or_none(f.new_output), number_or_none(f.new_partner)};
    if (!f.new_date.trimmed().isEmpty()) c.new_posting_date = correction_posting_date(f.new_date, firm_year);
    return c;
}

bool bulk_correction_ready(const BulkCorrectionFields& f, int firm_year) {
    const BulkCorrection c = bulk_correction_of(f, firm_year);
    const bool date_blank = f.new_date.trimmed().isEmpty();
    if (!any(c.old_values)) return false;
    if (!any(c.new_values) && date_blank) return false;
    if (!correction_month_ok(f.month)) return false;
    return date_blank || !c.new_posting_date.isNull();
}

BulkCorrectionCount run_bulk_correction(store::Database& db, const BulkCorrection& c, int firm_year,
                                        const ledger::RunProgress& progress) {
    QStringList where;
    QVariantList where_params;
    if (c.month == 0) {
        where << QStringLiteral("NOT (Rok_zuctovani = ? AND Mesic_zuctovani > 0)");
        where_params << firm_year;
    } else if (c.month > 0) {
        where << QStringLiteral("Rok_zuctovani = ? AND Mesic_zuctovani = ?");
        where_params << firm_year << c.month;
    }
    QStringList sets;
    QVariantList set_params;
    for (const MatchColumn& m : match_columns) {
        if (const std::optional<int> old = c.old_values.*m.value) {
            where << QStringLiteral("%1 = ?").arg(QLatin1String(m.column));
            where_params << *old;
        }
        if (const std::optional<int> value = c.new_values.*m.value) {
            sets << QStringLiteral("%1 = ?").arg(QLatin1String(m.column));
            set_params << *value;
        }
    }
    if (!c.new_posting_date.isNull()) {
        sets << QStringLiteral("Datum_Zuctovani = ?");
        set_params << c.new_posting_date.toIsoDate();
    }
    BulkCorrectionCount count;
    if (where.isEmpty() || sets.isEmpty()) return count;
    db.transaction(
        [&] {
            count = {};
            const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toLongLong();
            store::Query rows = db.query(QStringLiteral("SELECT Pocitadlo, Kcs_MD, Kcs_Dal, (%1) FROM Uctovano "
                                                        "ORDER BY Pocitadlo")
                                             .arg(where.join(QStringLiteral(") AND ("))),
                                         where_params);
            const QString update = QStringLiteral("UPDATE Uctovano SET %1 WHERE Pocitadlo = ?").arg(sets.join(u','));
            struct Row {
                qint64 id;
                bool debit, credit, matches;
            };
            QList<Row> read;
            while (rows.next())
                read.append({rows.int64(0), rows.value(1).toDouble() != 0, rows.value(2).toDouble() != 0,
                             rows.value(3).toInt() == 1});
            qint64 position = 0;
            for (const Row& row : read) {
                ++position;
                if (row.matches) {
                    db.exec(update, set_params + QVariantList{row.id});
                    if (row.debit) ++count.debit;
                    if (row.credit) ++count.credit;
                }
                if (position % 25 == 0) ledger::go_on(progress, position, total);
            }
        },
        {ledger::journal_table_name});
    return count;
}

QString bulk_correction_message(const BulkCorrectionCount& count) {
    return QStringLiteral("Počet provedených oprav:\nmá dáti: %1\n       dal: %2").arg(count.debit).arg(count.credit);
}

} // namespace morvel::service
