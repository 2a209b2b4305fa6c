#include "service/core/asset_utilities/asset_utilities.h"

#include "assets/core/tables/asset_tables.h"
#include "platform/store/database.h"
#include "service/core/ledger_files/oem_letters.h"
#include "shared/core/decimal_rounding.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace morvel::service {

namespace {

QString whole_or_zero(const QVariant& v) { return QString::number(v.toInt()); }

enum class Copy { Text, Whole, Number, WholeNotZero, NumberAboveThousandth };

struct CopyRule {
    QString column;
    Copy copy;
};

QList<CopyRule> register_copy_rules() {
    QList<CopyRule> rules;
    for (const char* c : {"Inv_cislo", "Nazev", "Skp"}) rules.append({QLatin1String(c), Copy::Text});
    for (int m = 1; m <= 12; ++m) rules.append({QStringLiteral("radek%1").arg(m), Copy::Text});
    for (const char* c : {"Mesic_zarazeni", "Rok_zarazeni", "Kod_zarazeni", "Mesic_vyrazeni", "Kod_vyrazeni"})
        rules.append({QLatin1String(c), Copy::Whole});
    rules.append({QStringLiteral("Vstupni_cena_ucetni_11"), Copy::Number});
    for (int m = 1; m <= 12; ++m) {
        rules.append({QStringLiteral("vst%1").arg(m), Copy::Number});
        rules.append({QStringLiteral("odpis%1").arg(m), Copy::Number});
    }
    for (const char* c : {"Ucetni_skupina", "Odpisova_skupina", "Stredisko", "Vykon", "Mistnost", "Stroj",
                          "Danova_skupina", "Ktery_rok", "Rok_zvyseni_vstupni_ceny"})
        rules.append({QLatin1String(c), Copy::WholeNotZero});
    for (const char* c : {"Opravky_ucetni_11", "Ucetni_procento", "Vstupni_cena_danova_11", "Povyseni",
                          "Opravky_danove_11", "Danove_procento", "Rocni_danovy_odpis"})
        rules.append({QLatin1String(c), Copy::NumberAboveThousandth});
    return rules;
}

QList<CopyRule> small_assets_copy_rules() {
    QList<CopyRule> rules{{QStringLiteral("Cislo"), Copy::Text}, {QStringLiteral("Nazev"), Copy::Text}};
    for (const char* c : {"Kusy", "Cena", "Celkem"}) rules.append({QLatin1String(c), Copy::Number});
    for (const char* c : {"Stred", "Mistnost", "Osoba", "Skupina", "Mes_zar", "Rok_zar"})
        rules.append({QLatin1String(c), Copy::WholeNotZero});
    return rules;
}

// The value a rule puts into the new row; null: left empty.
QVariant copied(Copy copy, const QVariant& v) {
    switch (copy) {
    case Copy::Text: return v;
    case Copy::Whole: return v.toInt();
    case Copy::Number: return v.toDouble();
    case Copy::WholeNotZero: return v.toInt() != 0 ? QVariant(v.toInt()) : QVariant();
    case Copy::NumberAboveThousandth: return std::fabs(v.toDouble()) > 0.001 ? QVariant(v.toDouble()) : QVariant();
    }
    return {};
}

const char* const tax_fields[] = {"Vstupni_cena_danova_11", "Povyseni",  "Opravky_danove_11",  "Danova_skupina",
                                  "Danove_procento",        "Ktery_rok", "Rocni_danovy_odpis", "Rok_zvyseni_vstupni_ceny"};

} // namespace

QString dm_number(double value) {
    if (std::fabs(value) <= 0.001) return QStringLiteral("0");
    return shortest_decimal_text(value).replace(u'.', u',');
}

bool dm_file_name_ok(const QString& path) {
    return path.size() >= 5 && path.endsWith(QLatin1String(".TXT"));
}

QStringList dm_lines(store::Database& db, int firm_year, int month, const ledger::RunProgress& progress) {
    QStringList months;
    for (int m = 1; m <= month; ++m) months << QStringLiteral("COALESCE(odpis%1, 0)").arg(m);
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Daz")).toLongLong();
    store::Query q = db.query(
        QStringLiteral("SELECT Inv_cislo, Nazev, Ucetni_skupina, Odpisova_skupina, Mesic_zarazeni, Rok_zarazeni, "
                       "Vstupni_cena_ucetni_11, Ucetni_procento, Opravky_ucetni_11, Mesic_vyrazeni, %1 FROM Daz "
                       "ORDER BY UPPER(Inv_cislo), Pocitadlo")
            .arg(months.join(QStringLiteral(" + "))));
    QStringList lines;
    qint64 position = 0;
    while (q.next()) {
        ledger::go_on(progress, ++position, total);
        const int placed_month = q.value(4).toInt(), placed_year = q.value(5).toInt(), disposed = q.value(9).toInt();
        if (placed_year == firm_year && placed_month > month) continue;
        if (disposed != 0 && disposed <= month) continue;
        const QString number = q.value(0).toString().trimmed();
        const double price = q.value(6).toDouble(), depreciation = q.value(10).toDouble();
        const double accumulated = q.value(8).toDouble() + depreciation;
        lines << QStringList{number.isEmpty() ? QStringLiteral("0") : number,
                             q.value(1).toString(),
                             whole_or_zero(q.value(2)),
                             whole_or_zero(q.value(3)),
                             QStringLiteral("%1/%2").arg(placed_month == 0 ? 12 : placed_month).arg(placed_year == 0 ? 1991 : placed_year),
                             dm_number(price),
                             dm_number(q.value(7).toDouble()),
                             dm_number(depreciation),
                             dm_number(accumulated),
                             dm_number(price - accumulated)}
                         .join(u';') +
                     u';';
    }
    return lines;
}

void write_dm_file(const QString& path, const QStringList& lines) {
    write_text_file(path, lines, false);
}

QString empty_tax_values_question() {
    return QStringLiteral("Opravdu chcete u všech karet majetku zrušit údaje o daňových hodnotách?");
}

int empty_tax_values(store::Database& db, const ledger::RunProgress& progress) {
    QStringList sets;
    for (const char* f : tax_fields) sets << QStringLiteral("%1 = NULL").arg(QLatin1String(f));
    int count = 0;
    db.transaction(
        [&] {
            const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Daz")).toLongLong();
            count = db.exec(QStringLiteral("UPDATE Daz SET ") + sets.join(QStringLiteral(", ")));
            ledger::go_on(progress, total, total);
        },
        {assets::register_table});
    return count;
}

QString partial_register_folder(const QString& typed) {
    if (typed.size() == 3 && typed.startsWith(QLatin1String("A:"))) return QStringLiteral("A:");
    return typed;
}

int merge_partial_register(store::Database& db, const QString& table, const QString& partial_folder) {
    const bool small = table.compare(assets::small_assets_table, Qt::CaseInsensitive) == 0;
    const QList<CopyRule> rules = small ? small_assets_copy_rules() : register_copy_rules();
    const QString target = small ? assets::small_assets_table : assets::register_table;
    QStringList columns;
    for (const CopyRule& r : rules) columns << r.column;
    QList<QVariantHash> rows;
    {
        store::Database partial = store::Database::readOnly(partial_folder);
        store::Query q = partial.query(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY Pocitadlo").arg(columns.join(QStringLiteral(", ")), target));
        while (q.next()) {
            QVariantHash row;
            for (int i = 0; i < rules.size(); ++i) {
                const QVariant v = copied(rules.at(i).copy, q.value(i));
                if (!v.isNull()) row.insert(rules.at(i).column, v);
            }
            rows << row;
        }
    }
    db.transaction(
        [&] {
            for (const QVariantHash& row : rows) db.insert(target, row);
        },
        {target});
    return rows.size();
}

QString merge_done_message(int count) {
    return QStringLiteral("Dohrání proběhlo úspěšně.\r\n\r\nPočet dohraných vět: %1").arg(count);
}

} // namespace morvel::service
