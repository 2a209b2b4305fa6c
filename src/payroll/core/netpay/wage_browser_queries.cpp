/*
 * Builds the SELECT statements behind the wage browser's three views, together with the captions
 * of their columns. Each view names its month table and columns, and a shared helper adds the
 * filter and the order. Filter values are bound as parameters; only the month and fixed names go
 * into the text. Captions and columns are matched by position alone, so a column added, removed or
 * moved in a statement needs the same change in its captions.
 */
#include "payroll/core/netpay/wage_browser_queries.h"

namespace morvel::payroll {

namespace {

// The stem "Hrube" with month 3 gives Hrube03.
QString month_table(const char* stem, int month) {
    return QLatin1String(stem) + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

// The same ten names that PayListWriter puts into its INSERT.
QStringList aspect_column_names() {
    QStringList columns;
    for (int i = 1; i <= 10; ++i) columns << QStringLiteral("Volit_%1").arg(i);
    return columns;
}

QString aspect_columns() { return aspect_column_names().join(QStringLiteral(", ")); }

// Conditions and parameters are added in step, because the marks are bound by position. Employee
// 12 with module 10 gives "WHERE (Cislo_pracovnika = ?) AND (Modul = ?)" and the values 12, 10.
// With neither set there is no WHERE and the whole month is shown.
BrowserStatement filtered(const QString& select, const BrowserFilter& f, bool by_module, const QString& order) {
    BrowserStatement s{select, {}};
    QStringList conditions;
    if (f.employee > 0) {
        conditions << QStringLiteral("(Cislo_pracovnika = ?)");
        s.params << f.employee;
    }
    // by_module is false for a table without a module column, where the condition would make the
    // statement fail.
    if (f.module > 0 && by_module) {
        conditions << QStringLiteral("(Modul = ?)");
        s.params << f.module;
    }
    if (!conditions.isEmpty()) s.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    s.sql += QStringLiteral(" ORDER BY ") + order;
    return s;
}

} // namespace

// Gives 22 fixed columns and ten aspects, 32 in all. Pocitadlo is not selected; it only settles
// the order of rows with the same employee, module and column.
BrowserStatement gross_wages_statement(const BrowserFilter& f) {
    return filtered(QStringLiteral("SELECT Mesic, Cislo_pracovnika, Prijmeni, Jmeno, Modul, Sloupec, Sloupec_slovy, Dny_od, "
                                   "Dny_neod, Hod_od, Hod_neod, Hod_vedl, Datum, Stredisko, Vykon, Stroj, Kc1, Kc2, Kc3, "
                                   "Kc4, Kc_cel, Text, %1 FROM %2")
                        .arg(aspect_columns(), month_table("Hrube", f.month)),
                    f, true, QStringLiteral("Cislo_pracovnika, Modul, Sloupec, Pocitadlo"));
}

// Nine fixed columns and ten aspects; Mod_sl, which the writer also fills, is left out.
QStringList pay_list_columns() {
    return QStringList{QStringLiteral("Mesic"),    QStringLiteral("Cislo_pracovnika"), QStringLiteral("Prijmeni"),
                       QStringLiteral("Jmeno"),    QStringLiteral("Modul"),            QStringLiteral("Sloupec"),
                       QStringLiteral("Co_je_to"), QStringLiteral("Hodnota"),          QStringLiteral("Poznamka")} +
           aspect_column_names();
}

BrowserStatement pay_list_statement(const BrowserFilter& f) {
    return filtered(QStringLiteral("SELECT %1 FROM %2")
                        .arg(pay_list_columns().join(QStringLiteral(", ")), month_table("Listin", f.month)),
                    f, true, QStringLiteral("Cislo_pracovnika, Modul, Sloupec, Pocitadlo"));
}

BrowserStatement blocked_values_statement(const BrowserFilter& f) {
    // The empty text tells the browser to show nothing, so a caller must check for it before
    // running the statement.
    if (f.module > 0) return {};
    // The month is selected as a constant: month 3 gives "SELECT 3 AS Mesic" from Blok03.
    BrowserStatement s = filtered(
        QStringLiteral("SELECT %1 AS Mesic, Cislo_pracovnika, socialni_zaklad_abs, socialni_zaklad_dif, socialni_abs, "
                       "socialni_dif, zdravotni_zaklad_abs, zdravotni_zaklad_dif, zdravotni_abs, zdravotni_dif, "
                       "dan_zaklad_abs, dan_zaklad_dif, dan_abs, dan_dif FROM %2")
            .arg(f.month)
            .arg(month_table("Blok", f.month)),
        f, false, QStringLiteral("Cislo_pracovnika, Pocitadlo"));
    return s;
}

// 22 captions for the fixed columns and ten for the aspects, in the order of
// gross_wages_statement.
QStringList gross_wage_captions() {
    QStringList c{"Měsíc",     "Pracovník",   "Příjmení",   "Jméno",        "Modul",      "Sloupec",
                  "Sloupec slovy", "Dny odpr.", "Dny neodpr.", "Hod. odpr.", "Hod. neodpr.", "Hod. vedl.",
                  "Datum",     "Stř.",        "Výkon",      "Stroj",        "Kč 1",       "Kč 2",
                  "Kč 3",      "Kč 4",        "Kč celkem",  "Text"};
    for (int i = 1; i <= 10; ++i) c << QStringLiteral("Volitelné %1").arg(i);
    return c;
}

QStringList pay_list_captions() {
    QStringList c{"Měsíc", "Pracovník", "Příjmení", "Jméno", "Modul", "Sloupec", "Sloupec slovy", "Hodnota", "Poznámka"};
    for (int i = 1; i <= 10; ++i) c << QStringLiteral("Volitelné %1").arg(i);
    return c;
}

// Fourteen captions: month, employee, then a pair of abs. and dif. for each of the six blocked
// figures.
QStringList blocked_value_captions() {
    return {"měsíc",          "pracovník",       "soc. zákl. abs.", "soc. zákl. dif.", "soc. abs.",
            "soc. dif.",      "zdr. zákl. abs.", "zdr. zákl. dif.", "zdr. abs.",       "zdr. dif.",
            "daň zákl. abs.", "daň zákl. dif.",  "daň abs.",        "daň dif."};
}

} // namespace morvel::payroll
