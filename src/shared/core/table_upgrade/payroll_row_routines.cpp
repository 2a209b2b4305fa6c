#include "shared/core/table_upgrade/payroll_row_routines.h"

#include "shared/core/birth_numbers.h"
#include "shared/core/dates.h"
#include "shared/core/table_upgrade/upgrade_run.h"

#include <QDate>

namespace morvel::table_upgrade {

namespace {

// A date typed in the short date format; blank gives no date (null).
QVariant text_date(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QVariant();
    const QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    if (!d.isValid()) throw RowRoutineError(QStringLiteral("„%1“ není platné datum.").arg(t));
    return d;
}

QVariant date_or_null(DateValue d) { return d.isNull() ? QVariant() : QVariant(d.date()); }

// Calls `fill` for every row of `table` and writes what it returns into `column` of that row.
void fill_column(store::Database& db, const QString& table, const QString& column, const QString& sources,
                 const std::function<QVariant(const store::Record&)>& fill) {
    QList<store::Record> rows =
        db.query(QStringLiteral("SELECT Pocitadlo, %1 FROM %2").arg(sources, table)).all();
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE Pocitadlo = ?").arg(table, column);
    for (const store::Record& r : rows) db.exec(update, {fill(r), r.value(QStringLiteral("Pocitadlo"))});
}

} // namespace

void fill_employment_dates(store::Database& db) {
    fill_column(db, QStringLiteral("os_karty"), QStringLiteral("pomer_od"), QStringLiteral("zam_od"),
                [](const store::Record& r) { return text_date(r.text(QStringLiteral("zam_od"))); });
    fill_column(db, QStringLiteral("os_karty"), QStringLiteral("pomer_do"), QStringLiteral("zam_do"),
                [](const store::Record& r) { return text_date(r.text(QStringLiteral("zam_do"))); });
}

void join_text_lines(store::Database& db) {
    QStringList columns;
    for (int i = 1; i <= 12; ++i) columns << QStringLiteral("text_ml_%1").arg(i);
    fill_column(db, QStringLiteral("os_karty"), QStringLiteral("text_ml"), columns.join(QStringLiteral(", ")),
                [&](const store::Record& r) {
                    QStringList lines;
                    for (const QString& c : columns) lines << r.text(c);
                    return QVariant(lines.join(QStringLiteral("\r\n")));
                });
}

void fill_birth_date_field(store::Database& db) {
    fill_column(db, QStringLiteral("os_karty"), QStringLiteral("narozen"), QStringLiteral("dat_nar_text"),
                [](const store::Record& r) { return text_date(r.text(QStringLiteral("dat_nar_text"))); });
}

namespace {
void fill_rc(store::Database& db, const QString& table) {
    fill_column(db, table, QStringLiteral("rc"), QStringLiteral("rodne_cislo"), [](const store::Record& r) {
        const QString rc = r.text(QStringLiteral("rodne_cislo")).remove(QLatin1Char('-'));
        return rc.isEmpty() ? QVariant() : QVariant(rc);
    });
}
} // namespace

void fill_employee_rc(store::Database& db) { fill_rc(db, QStringLiteral("os_karty")); }

void fill_child_rc(store::Database& db) { fill_rc(db, QStringLiteral("deti")); }

void fill_child_birth_dates(store::Database& db) {
    fill_column(db, QStringLiteral("deti"), QStringLiteral("Datum_narozeni"), QStringLiteral("rc"),
                [](const store::Record& r) {
                    return date_or_null(birth_date_from_birth_number(r.text(QStringLiteral("rc"))));
                });
}

void number_children(store::Database& db) {
    const QList<store::Record> rows =
        db.query(QStringLiteral("SELECT Pocitadlo, Cislo_pracovnika FROM deti "
                                "ORDER BY Cislo_pracovnika, Datum_narozeni, Pocitadlo"))
            .all();
    QVariant employee;
    int order = 0;
    for (const store::Record& r : rows) {
        const QVariant current = r.value(QStringLiteral("Cislo_pracovnika"));
        order = (order > 0 && current == employee) ? order + 1 : 1;
        employee = current;
        db.exec(QStringLiteral("UPDATE deti SET Poradi = ? WHERE Pocitadlo = ?"),
                {order, r.value(QStringLiteral("Pocitadlo"))});
    }
}

void fill_excluded_days(store::Database& db, int year) {
    if (year <= 0)
        throw RowRoutineError(QStringLiteral("Název firmy nekončí dvěma číslicemi roku, nelze určit rok."));
    fill_column(db, QStringLiteral("nahrady"), QStringLiteral("Vyloucene_dny"),
                QStringLiteral("Mesic, Trvani_od, Trvani_do"), [year](const store::Record& r) {
                    return QVariant(days_of_month_in_period(r.integer(QStringLiteral("Mesic")), year,
                                                            r.date(QStringLiteral("Trvani_od")),
                                                            r.date(QStringLiteral("Trvani_do"))));
                });
}

} // namespace morvel::table_upgrade
