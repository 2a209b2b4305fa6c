#include "payroll/core/submissions/employee/submission_log.h"

#include "platform/store/database.h"

namespace morvel::payroll {

qint64 add_submission_log_rows(store::Database& payroll, const QList<SubmissionLogRow>& rows) {
    qint64 last = 0;
    payroll.transaction([&] {
        for (const SubmissionLogRow& r : rows)
            last = payroll.insert(QStringLiteral("epodani"),
                                  {{QStringLiteral("Cislo_pracovnika"), r.employee},
                                   {QStringLiteral("Typ_podani"), r.type},
                                   {QStringLiteral("Odeslano"), r.sent},
                                   {QStringLiteral("Platnost_ke_dni"), r.valid_on},
                                   {QStringLiteral("Soubor"), r.file},
                                   {QStringLiteral("Druh_podani"), r.kind}});
    });
    return last;
}

QList<SubmissionLogRow> submission_log_of(store::Database& payroll, int employee) {
    QList<SubmissionLogRow> rows;
    store::Query q = payroll.query(QStringLiteral("SELECT Pocitadlo, Cislo_pracovnika, Typ_podani, Odeslano, "
                                                  "Platnost_ke_dni, Soubor, Druh_podani FROM epodani "
                                                  "WHERE Cislo_pracovnika = ? ORDER BY Pocitadlo DESC"),
                                   {employee});
    while (q.next()) {
        const store::Record r = q.record();
        rows.append({r.value(0).toLongLong(), r.value(1).toInt(), r.value(2).toInt(),
                     r.date(QStringLiteral("Odeslano")).dateTime(), r.date(QStringLiteral("Platnost_ke_dni")).date(),
                     r.value(5).toString(), r.value(6).toString()});
    }
    return rows;
}

void delete_submission_log_row(store::Database& payroll, qint64 id) {
    payroll.exec(QStringLiteral("DELETE FROM epodani WHERE Pocitadlo = ?"), {id});
}

} // namespace morvel::payroll
