/*
 * Turns the register rows found for one asset in several years into the rows of its monthly or
 * yearly card. Both builders take the years in the order given, let found_row read each year's row
 * again from a copy of that folder's register, and append rows to a memory dataset handed out as
 * "karta". Rows are filled by position, so the values must follow the field list of their builder
 * exactly.
 */
#include "assets/core/register/asset_history.h"

#include "platform/report/dataset.h"

#include <cmath>

namespace morvel::assets {

namespace {

// These names serve twice, as columns read from the register and as fields of both cards. A name
// added here therefore reaches the reading, the value rows and the blank padding of the note rows
// together.
const QStringList copied_fields{"Inv_cislo", "Nazev",    "Skp",   "Ucetni_skupina", "Odpisova_skupina",
                                "Stredisko", "Vykon",    "Mistnost", "Stroj",       "Ucetni_procento"};
const QStringList placing_fields{"Mesic_zarazeni", "Rok_zarazeni", "Kod_zarazeni", "Mesic_vyrazeni", "Kod_vyrazeni"};

// Everything the builders look up must be asked for here. A name missing from the row gives an
// empty QVariant, which number() turns into 0 without any error.
QStringList history_columns() {
    QStringList columns{"Pocitadlo", "Vstupni_cena_ucetni_11", "Opravky_ucetni_11", "Rocni_danovy_odpis",
                        "Vstupni_cena_danova_11", "Povyseni", "Opravky_danove_11"};
    columns << copied_fields << placing_fields;
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("odpis%1").arg(m) << QStringLiteral("vst%1").arg(m) << QStringLiteral("radek%1").arg(m);
    return columns;
}

// Scans the whole register copy for the row number, not the inventory number. When no row matches,
// the exception leaves the builder before it returns, so a card is never handed out with a year
// missing.
QVariantHash found_row(const FoundAsset& found) {
    for (const QVariantHash& r : read_register_copy(found.folder, history_columns()))
        if (r.value(QStringLiteral("Pocitadlo")).toLongLong() == found.row) return r;
    throw AssetHistoryGone();
}

double number(const QVariantHash& row, const QString& field) { return row.value(field).toDouble(); }
double depreciation(const QVariantHash& row, int month) { return number(row, QStringLiteral("odpis%1").arg(month)); }

double year_depreciation(const QVariantHash& row) {
    double sum = 0;
    for (int m = 1; m <= 12; ++m) sum += depreciation(row, m);
    return sum;
}

// Held in month m (0 = 1 January): not before its placing this year, not from its disposal on.
bool held_in(const QVariantHash& row, int year, int month) {
    // Placed in April and disposed of in September of the same year, an asset is held in months 4
    // to 8. With an earlier year of placing only the disposal limits it.
    if (row.value(QStringLiteral("Rok_zarazeni")).toInt() == year && month < row.value(QStringLiteral("Mesic_zarazeni")).toInt())
        return false;
    const int disposed = row.value(QStringLiteral("Mesic_vyrazeni")).toInt();
    return disposed == 0 || month < disposed;
}

QVariantList copied(const QVariantHash& row, const QStringList& fields) {
    QVariantList values;
    for (const QString& f : fields) values << row.value(f);
    return values;
}

} // namespace

report::DataSources monthly_history_sources(const QList<FoundAsset>& years, bool with_notes) {
    QStringList fields{"rok", "mesic"};
    fields << copied_fields << QStringList{"Mesicni_odpis", "Vstupni_cena", "Opravky"} << placing_fields << "radek";
    auto rows = std::make_shared<report::MemoryDataset>(fields);
    // Fills one row in field order. The closing empty value stands in "radek", which only note
    // rows use.
    auto value_row = [&](const QVariantHash& r, int year, int month, QVariant depreciated, QVariant price,
                         QVariant accumulated) {
        QVariantList values{year, month};
        values << copied(r, copied_fields) << depreciated << price << accumulated << copied(r, placing_fields) << QVariant();
        rows->add_row(values);
    };
    for (const FoundAsset& found : years) {
        const QVariantHash r = found_row(found);
        // Starts from the amount brought into the year: with 1000 here and 100 a month, month 3
        // shows 1300.
        double accumulated = number(r, QStringLiteral("Opravky_ucetni_11"));
        for (int m = 0; m <= 12; ++m) {
            // The accumulated depreciation runs through every month, held or not.
            if (m > 0) accumulated += depreciation(r, m);
            if (!held_in(r, found.year, m)) continue;
            // Month 0 has no vst column of its own, so the price at the start of the year is taken
            // instead.
            const double price = m == 0 ? number(r, QStringLiteral("Vstupni_cena_ucetni_11"))
                                        : number(r, QStringLiteral("vst%1").arg(m));
            value_row(r, found.year, m, m == 0 ? 0.0 : depreciation(r, m), price, accumulated);
        }
        const double sum = year_depreciation(r);
        // The sum takes in months that were not held too, so it can exceed the rows shown above
        // it. Price and accumulated depreciation stay empty, as they are states and not sums.
        if (std::abs(sum) > 0.001) value_row(r, found.year, 13, sum, QVariant(), QVariant());
        if (!with_notes) continue;
        for (int n = 1; n <= 12; ++n) {
            const QString line = r.value(QStringLiteral("radek%1").arg(n)).toString();
            if (line.trimmed().isEmpty()) continue;
            QVariantList values{found.year, 50 + n};
            // Ten copied fields and the three amounts make 13 blanks. Three more for the placing
            // columns follow, then disposal month, disposal code and the text, which fills the
            // same 21 fields as a value row.
            for (int i = 0; i < copied_fields.size() + 3; ++i) values << QVariant();
            values << QVariant() << QVariant() << QVariant() << r.value(QStringLiteral("Mesic_vyrazeni"))
                   << r.value(QStringLiteral("Kod_vyrazeni")) << line;
            rows->add_row(values);
        }
    }
    report::DataSources sources;
    sources.add(QStringLiteral("karta"), std::move(rows));
    return sources;
}

report::DataSources yearly_history_sources(const QList<FoundAsset>& years) {
    QStringList fields{"rok"};
    fields << copied_fields
           << QStringList{"Rocni_odpis_ucetni", "Vstupni_cena_ucetni", "Opravky_ucetni", "Rocni_odpis_danovy",
                          "Vstupni_cena_danova", "Opravky_danove"};
    auto rows = std::make_shared<report::MemoryDataset>(fields);
    for (const FoundAsset& found : years) {
        const QVariantHash r = found_row(found);
        const double sum = year_depreciation(r);
        const double tax = number(r, QStringLiteral("Rocni_danovy_odpis"));
        QVariantList values{found.year};
        // Accounting values are those at the year's end: 20000 brought in and twelve months of 500
        // give 26000 accumulated, the same as month 12 of the monthly card. The tax price is the
        // opening one plus Povyseni.
        values << copied(r, copied_fields) << sum << number(r, QStringLiteral("vst12"))
               << number(r, QStringLiteral("Opravky_ucetni_11")) + sum << tax
               << number(r, QStringLiteral("Vstupni_cena_danova_11")) + number(r, QStringLiteral("Povyseni"))
               << number(r, QStringLiteral("Opravky_danove_11")) + tax;
        rows->add_row(values);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("karta"), std::move(rows));
    return sources;
}

} // namespace morvel::assets
