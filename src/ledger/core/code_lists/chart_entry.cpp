#include "ledger/core/code_lists/chart_entry.h"

#include "platform/store/table_cursor.h"
#include "shared/core/like_pattern.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {
// A text that is not a whole number counts as -1 for the existence tests.
int number_or_minus1(const QString& text) {
    return str_to_int_or_minus1(text.trimmed());
}
QString centre_text(int centre) {
    return centre == -1 ? QString() : QString::number(centre);
}
} // namespace

void apply_chart_filter(store::TableCursor& cursor, const ChartFilter& filter) {
    QStringList conditions;
    QVariantList params;
    if (filter.from != 0) {
        conditions << QStringLiteral("Su >= ?");
        params << filter.from;
    }
    if (filter.to != 999) {
        conditions << QStringLiteral("Su <= ?");
        params << filter.to;
    }
    if (!filter.name.isEmpty()) {
        conditions << QStringLiteral("UPPER(Nazev) LIKE ?") + like_escape;
        params << like_contains(filter.name.toUpper());
    }
    switch (filter.order) {
    case ChartOrder::Account:
        cursor.setOrder({QStringLiteral("Su"), QStringLiteral("Au")});
        break;
    case ChartOrder::Name:
        cursor.setOrder({QStringLiteral("Nazev")});
        break;
    case ChartOrder::Character:
        cursor.setOrder({QStringLiteral("Aktivni")});
        break;
    }
    cursor.setFilter(conditions.join(QStringLiteral(" AND ")), params);
}

bool account_exists(store::Database& db, int su, int au) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE Su = ? AND Au = ?"), {su, au})
               .toInt() > 0;
}

QStringList check_account_entry(store::Database& db, const AccountEntry& entry, bool adding, int original_su,
                                int original_au) {
    const int su = number_or_minus1(entry.su);
    const int au = number_or_minus1(entry.au);
    QStringList messages;
    const bool changed = su != original_su || au != original_au;
    if ((adding || changed) && account_exists(db, su, au))
        messages << QStringLiteral("Kombinace SU, AU již existuje");
    if (str_to_int_or_zero(entry.su.trimmed()) == 0)
        messages << QStringLiteral("SU nesmí být nulové nebo prázdné");
    if (entry.au.isEmpty()) messages << QStringLiteral("AU nesmí být prázdné");
    if (entry.name.trimmed().isEmpty()) messages << QStringLiteral("Název musí být vyplněn");
    return messages;
}

QVariantHash account_row_values(const AccountEntry& entry) {
    QVariantHash values{
        {QStringLiteral("Su"), str_to_int_or_zero(entry.su.trimmed())},
        {QStringLiteral("Au"), str_to_int_or_zero(entry.au.trimmed())},
        {QStringLiteral("Nazev"), entry.name},
        {QStringLiteral("Aktivni"), entry.character},
        {QStringLiteral("Priznani"), entry.taxReturn ? QStringLiteral("ANO") : QStringLiteral("NE")}};
    AllowedCentres centres;
    for (int i = 0; i < centre_slots; ++i)
        centres.listed[i] = str_to_int_or_minus1(entry.centres[i].trimmed());
    centres.from = str_to_int_or_minus1(entry.from.trimmed());
    centres.to = str_to_int_or_minus1(entry.to.trimmed());
    put_allowed_centres(values, centres);
    return values;
}

AccountEntry account_entry_of(const store::Record& row) {
    AccountEntry e;
    e.su = QString::number(row.integer(QStringLiteral("Su")));
    e.au = QString::number(row.integer(QStringLiteral("Au")));
    e.name = row.text(QStringLiteral("Nazev"));
    e.character = row.text(QStringLiteral("Aktivni"));
    e.taxReturn = row.text(QStringLiteral("Priznani")) == QLatin1String("ANO");
    const AllowedCentres centres = allowed_centres_of(row);
    for (int i = 0; i < centre_slots; ++i)
        e.centres[i] = centre_text(centres.listed[i]);
    e.from = centre_text(centres.from);
    e.to = centre_text(centres.to);
    return e;
}

} // namespace morvel::ledger
