/*
 * Divides one register asset into two rows. split_asset reads the source row inside a transaction,
 * refuses it when it is gone or has no entry price, and otherwise lets split_rows work out both
 * parts before anything is written. The accounting price and accumulated depreciation follow the
 * user's figures, while the tax and monthly amounts follow the ratio of the prices.
 */
#include "assets/core/register/asset_split.h"

#include "assets/core/tables/asset_tables.h"
#include "platform/store/database.h"

#include <cmath>

namespace morvel::assets {

namespace {

// Amounts are doubles, so anything within a thousandth of zero counts as none.
bool given(double amount) { return std::fabs(amount) > 0.001; }

double number(const QVariantHash& row, const char* column) { return row.value(QString::fromLatin1(column)).toDouble(); }

// A row that does not exist gives an empty hash, which split_asset takes as the sign that the
// asset is gone.
QVariantHash read_row(store::Database& db, qint64 row) {
    store::Query q = db.query(QStringLiteral("SELECT * FROM Daz WHERE Pocitadlo = ?"), {row});
    QVariantHash values;
    if (!q.next()) return values;
    const QStringList names = q.columnNames();
    for (int i = 0; i < names.size(); ++i) values.insert(names[i], q.value(i));
    return values;
}

} // namespace

SplitAmount split_amount(double amount, double ratio) {
    // Dividing 100 by a ratio of one third gives 33.33 and leaves 66.67. Rounding both parts on
    // their own could lose or add a haller.
    const double first = std::nearbyint(amount * ratio * 100) / 100;
    return {first, amount - first};
}

SplitRows split_rows(const QVariantHash& source, const AssetSplit& split) {
    // The source price must not be zero, which split_asset checks beforehand. A first price of
    // 30000 out of 40000 gives 0.75, so a tax price of 50000 is divided into 37500 and 12500.
    const double ratio = split.firstPrice / number(source, "Vstupni_cena_ucetni_11");
    const bool accumulated = given(number(source, "Opravky_ucetni_11"));
    SplitRows rows;
    QVariantHash& second = rows.second;
    QVariantHash& first = rows.first;
    // The second part is a new row and needs its columns filled in full, while the first receives
    // only those that the split changes.
    second.insert(QStringLiteral("Inv_cislo"), split.secondNumber);
    for (const char* column : {"Nazev", "Skp", "Mesic_zarazeni", "Rok_zarazeni", "Kod_zarazeni"})
        second.insert(QString::fromLatin1(column), source.value(QString::fromLatin1(column)));
    for (int n = 1; n <= 12; ++n) second.insert(QStringLiteral("radek%1").arg(n), source.value(QStringLiteral("radek%1").arg(n)));
    second.insert(QStringLiteral("Vstupni_cena_ucetni_11"), number(source, "Vstupni_cena_ucetni_11") - split.firstPrice);
    // When the source has no accumulated depreciation, both parts get 0 and the user's figure is
    // ignored.
    second.insert(QStringLiteral("Opravky_ucetni_11"),
                  accumulated ? number(source, "Opravky_ucetni_11") - split.firstAccumulated : 0.0);
    const int disposal = source.value(QStringLiteral("Mesic_vyrazeni")).toInt();
    const bool disposed = disposal >= 1 && disposal <= 12;
    // A month outside 1 to 12 is no disposal, so the new row gets neither month nor code.
    second.insert(QStringLiteral("Mesic_vyrazeni"), disposed ? disposal : 0);
    second.insert(QStringLiteral("Kod_vyrazeni"), disposed ? source.value(QStringLiteral("Kod_vyrazeni")).toInt() : 0);
    for (const char* column : {"Ucetni_skupina", "Odpisova_skupina", "Stredisko", "Vykon", "Mistnost", "Stroj",
                               "Danova_skupina", "Ktery_rok", "Rok_zvyseni_vstupni_ceny", "Ucetni_procento",
                               "Danove_procento"})
        second.insert(QString::fromLatin1(column), source.value(QString::fromLatin1(column)));
    // These are not divided: the new part starts with zeros and the first part's values leave them
    // out.
    for (const char* column : {"Povyseni", "zbytkova_hodnota", "maj_ucet_su", "maj_ucet_au"})
        second.insert(QString::fromLatin1(column), 0);
    second.insert(QStringLiteral("CZ_C"), QString());

    first.insert(QStringLiteral("Inv_cislo"), split.firstNumber);
    first.insert(QStringLiteral("Vstupni_cena_ucetni_11"), split.firstPrice);
    first.insert(QStringLiteral("Opravky_ucetni_11"), accumulated ? split.firstAccumulated : 0.0);
    for (const char* column : {"Vstupni_cena_danova_11", "Opravky_danove_11", "Rocni_danovy_odpis"}) {
        const SplitAmount parts = split_amount(number(source, column), ratio);
        first.insert(QString::fromLatin1(column), parts.first);
        second.insert(QString::fromLatin1(column), parts.second);
    }
    // Each month is rounded by itself, so the parts add up month by month. Over the year the first
    // part may be some hallers off the ratio: twelve times 100 at one third gives 399.96, not 400.
    for (int m = 1; m <= 12; ++m)
        for (const QString& column : {QStringLiteral("vst%1").arg(m), QStringLiteral("odpis%1").arg(m)}) {
            const SplitAmount parts = split_amount(source.value(column).toDouble(), ratio);
            first.insert(column, parts.first);
            second.insert(column, parts.second);
        }
    return rows;
}

QString split_asset(store::Database& db, qint64 row, const AssetSplit& split) {
    QString refusal;
    db.transaction([&] {
        // Read inside the write, so the split divides the row as it stands.
        const QVariantHash source = read_row(db, row);
        if (source.isEmpty()) {
            // The lambda returns nothing, so the reason goes out through the captured text. Both
            // refusals return before the first write.
            refusal = QStringLiteral("Položka v evidenci již není.");
            return;
        }
        if (!given(number(source, "Vstupni_cena_ucetni_11"))) {
            refusal = QStringLiteral("Položka nemá vstupní cenu, nelze ji rozdělit.");
            return;
        }
        const SplitRows rows = split_rows(source, split);
        // Both parts were worked out from the row read above, so inserting one does not affect the
        // other.
        db.insert(register_table, rows.second);
        update_asset_row(db, register_table, row, rows.first);
    }, {register_table});
    return refusal;
}

QString split_done_text() {
    return QStringLiteral("Položka byla rozdělena dle Vašeho zadání.\n\nU rozdělených položek zkontrolujte vstupní cenu a "
                          "oprávky,\nzda rozdělením nedošlo k logické nesrovnalosti.");
}

} // namespace morvel::assets
