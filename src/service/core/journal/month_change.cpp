#include "service/core/journal/month_change.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

#include <QList>
#include <algorithm>

namespace morvel::service {

namespace {

int number_or_zero(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

MonthChange month_change_of(const QString& month, const QString& lower, const QString& upper) {
    return {number_or_zero(lower), number_or_zero(upper), number_or_zero(month)};
}

bool month_change_ready(const MonthChange& c) {
    return c.lower != 0 && c.upper != 0 && c.upper >= c.lower && c.month >= 1 && c.month <= 12;
}

QString upper_bound_too_high_message() {
    return QStringLiteral("Horní hranice přesahuje počet položek v souboru  -  opravte.");
}

QString month_change_message(int count) {
    return QStringLiteral("Počet opravených položek: %1").arg(count);
}

MonthChangeResult run_month_change(store::Database& db, const MonthChange& c, int firm_year,
                                   const ledger::RunProgress& progress) {
    MonthChangeResult out;
    db.transaction(
        [&] {
            out = {};
            const qint64 last = db.scalar(QStringLiteral("SELECT MAX(Pocitadlo) FROM Uctovano")).toLongLong();
            if (c.upper > last) {
                out.refused = true;
                return;
            }
            const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toLongLong();
            std::array<int, 12> highest{};
            store::Query scan = db.query(
                QStringLiteral("SELECT Rok_zuctovani, Mesic_zuctovani, Davka FROM Uctovano ORDER BY Pocitadlo"));
            qint64 position = 0;
            while (scan.next()) {
                const int month = scan.value(1).toInt();
                if (scan.value(0).toInt() == firm_year && month >= 1 && month <= 12)
                    highest[month - 1] = std::max(highest[month - 1], scan.value(2).toInt());
                if (++position % 25 == 0 && !ledger::go_on(progress, position, total)) {
                    out.interrupted = true;
                    return;
                }
            }
            out.batch = highest[c.month - 1] + 1;
            QList<qint64> ids;
            store::Query rows =
                db.query(QStringLiteral("SELECT Pocitadlo FROM Uctovano WHERE Rok_zuctovani = ? AND Mesic_zuctovani "
                                        "BETWEEN 1 AND 12 AND Pocitadlo BETWEEN ? AND ? ORDER BY Pocitadlo"),
                         {firm_year, c.lower, c.upper});
            while (rows.next()) ids << rows.int64(0);
            for (const qint64 id : ids) {
                db.exec(QStringLiteral("UPDATE Uctovano SET Mesic_zuctovani = ?, Davka = ? WHERE Pocitadlo = ?"),
                        {c.month, out.batch, id});
                if (++out.changed % 25 == 0) ledger::go_on(progress, out.changed, ids.size());
            }
        },
        {ledger::journal_table_name});
    return out;
}

} // namespace morvel::service
