#include "assets/core/card/asset_card_entries.h"

#include "assets/core/depreciation/tax_rate_hint.h"
#include "assets/core/tables/asset_tables.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

namespace morvel::assets {

double AssetCardEntries::amount(const QString& column) const { return str_to_float_or_zero(text(column).trimmed()); }

void AssetCardEntries::setAmount(const QString& column, double amount) { setText(column, amount_entry_text(amount)); }

std::optional<int> AssetCardEntries::whole(const QString& column) const {
    bool ok = false;
    const int value = text(column).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> AssetCardEntries::givenAmount(const QString& column) const {
    return given(column) ? std::optional<double>(amount(column)) : std::nullopt;
}

QString amount_entry_text(double amount) {
    QString text = QString::number(amount, 'f', 2);
    if (text.endsWith(QLatin1String(".00"))) text.chop(3);
    else if (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text == QLatin1String("0") || text == QLatin1String("-0")) return {};
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString month_price_column(int month) { return QStringLiteral("vst%1").arg(month); }
QString month_depreciation_column(int month) { return QStringLiteral("odpis%1").arg(month); }

AssetHolding card_holding(const AssetCardEntries& card, int accounting_year) {
    AssetHolding holding;
    holding.accounting_year = accounting_year;
    holding.placed_year = card.whole(QStringLiteral("Rok_zarazeni")).value_or(0);
    holding.placed_month = card.whole(QStringLiteral("Mesic_zarazeni")).value_or(0);
    holding.disposal_month = card.whole(QStringLiteral("Mesic_vyrazeni"));
    return holding;
}

AccountingBasis card_accounting_basis(const AssetCardEntries& card, int accounting_year) {
    AccountingBasis basis;
    basis.name = card.text(QStringLiteral("Nazev"));
    basis.annual_percent = card.amount(QStringLiteral("Ucetni_procento"));
    basis.price = card.amount(QStringLiteral("Vstupni_cena_ucetni_11"));
    basis.accumulated = card.amount(QStringLiteral("Opravky_ucetni_11"));
    basis.residual = card.amount(QStringLiteral("zbytkova_hodnota"));
    basis.holding = card_holding(card, accounting_year);
    return basis;
}

AccountingMonths card_months(const AssetCardEntries& card) {
    AccountingMonths months;
    for (int m = 1; m <= 12; ++m) {
        months.prices[m - 1] = card.amount(month_price_column(m));
        months.depreciation[m - 1] = card.amount(month_depreciation_column(m));
    }
    return months;
}

void set_card_months(AssetCardEntries& card, const AccountingMonths& months) {
    for (int m = 1; m <= 12; ++m) {
        card.setAmount(month_price_column(m), months.prices[m - 1]);
        card.setAmount(month_depreciation_column(m), months.depreciation[m - 1]);
    }
}

AssetTaxBasis card_tax_basis(const AssetCardEntries& card, int accounting_year) {
    AssetTaxBasis basis;
    basis.entry_price = card.givenAmount(QStringLiteral("Vstupni_cena_danova_11"));
    basis.increase = card.givenAmount(QStringLiteral("Povyseni"));
    basis.accumulated = card.amount(QStringLiteral("Opravky_danove_11"));
    basis.group = card.whole(QStringLiteral("Danova_skupina")).value_or(0);
    basis.percent = card.givenAmount(QStringLiteral("Danove_procento"));
    basis.accelerated_year = card.whole(QStringLiteral("Ktery_rok"));
    basis.increase_year = card.whole(QStringLiteral("Rok_zvyseni_vstupni_ceny"));
    basis.placed_year = card.whole(QStringLiteral("Rok_zarazeni")).value_or(0);
    basis.accounting_year = accounting_year;
    basis.disposal_entered = card.given(QStringLiteral("Mesic_vyrazeni"));
    basis.first_note_line = card.text(QStringLiteral("radek1"));
    basis.follows_accounting = basis.group == 0 && basis.percent && *basis.percent == 99;
    basis.accounting_depreciation = card_months(card).depreciation;
    basis.stored = card.amount(QStringLiteral("Rocni_danovy_odpis"));
    return basis;
}

void recompute_card_accounting(AssetCardEntries& card, int accounting_year) {
    AccountingMonths months = card_months(card);
    recompute_accounting_months(card_accounting_basis(card, accounting_year), months);
    set_card_months(card, months);
}

void enter_card_month_price(AssetCardEntries& card, int month, int accounting_year) {
    AccountingMonths months = card_months(card);
    const AccountingBasis basis = card_accounting_basis(card, accounting_year);
    enter_month_price(months, month, card.amount(month_price_column(month)), basis.annual_percent);
    set_card_months(card, months);
    // The typed price stays as the user wrote it.
}

double recompute_card_tax(AssetCardEntries& card, int accounting_year) {
    const double annual = annual_asset_tax_depreciation(card_tax_basis(card, accounting_year));
    card.setAmount(QStringLiteral("Rocni_danovy_odpis"), annual);
    return annual;
}

QString card_tax_rate_hint(const AssetCardEntries& card, int accounting_year, bool tax_values_tracked) {
    return tax_rate_hint(card_tax_basis(card, accounting_year), tax_values_tracked,
                         card.given(QStringLiteral("Danova_skupina")));
}

std::optional<int> card_over_depreciated_month(const AssetCardEntries& card, int accounting_year) {
    return first_over_depreciated_month(card_holding(card, accounting_year),
                                        card.amount(QStringLiteral("Opravky_ucetni_11")), card_months(card));
}

AssetCardEntries new_asset_card(int accounting_year) {
    AssetCardEntries card;
    card.setText(QStringLiteral("Rok_zarazeni"), QString::number(accounting_year));
    return card;
}

namespace {

bool is_group_column(const QString& column) {
    return column == QLatin1String("Ucetni_skupina") || column == QLatin1String("Odpisova_skupina")
           || column == QLatin1String("Danova_skupina");
}

QString cell_text(const store::FieldDef& field, const QVariant& value) {
    if (value.isNull()) return {};
    switch (field.type) {
    case store::FieldType::Text: return value.toString();
    case store::FieldType::Number: return amount_entry_text(value.toDouble());
    default: {
        const qint64 whole = value.toLongLong();
        return whole == 0 && !is_group_column(field.name) ? QString() : QString::number(whole);
    }
    }
}

QVariant cell_value(const store::FieldDef& field, const AssetCardEntries& card) {
    switch (field.type) {
    case store::FieldType::Text: return card.text(field.name);
    case store::FieldType::Number: return card.amount(field.name);
    default:
        if (const std::optional<int> whole = card.whole(field.name)) return *whole;
        return is_group_column(field.name) ? QVariant() : QVariant(0);
    }
}

} // namespace

AssetCardEntries register_row_card(const QVariantHash& row) {
    AssetCardEntries card;
    for (const store::FieldDef& field : register_table_def().fields)
        if (field.type != store::FieldType::AutoInc) card.setText(field.name, cell_text(field, row.value(field.name)));
    return card;
}

AssetCardEntries read_asset_card(store::Database& db, qint64 row) {
    store::Query q = db.query(QStringLiteral("SELECT * FROM Daz WHERE Pocitadlo = ?"), {row});
    QVariantHash values;
    if (q.next()) {
        const QStringList names = q.columnNames();
        for (int i = 0; i < names.size(); ++i) values.insert(names[i], q.value(i));
    }
    return register_row_card(values);
}

QVariantHash asset_card_row(const AssetCardEntries& card) {
    QVariantHash row;
    for (const store::FieldDef& field : register_table_def().fields)
        if (field.type != store::FieldType::AutoInc) row.insert(field.name, cell_value(field, card));
    row.insert(QStringLiteral("Inv_cislo"), card.text(QStringLiteral("Inv_cislo")).trimmed().toUpper());
    return row;
}

qint64 save_asset_card(store::Database& db, const AssetCardEntries& card, std::optional<qint64> row) {
    const QVariantHash values = asset_card_row(card);
    if (!row) return db.insert(register_table, values);
    update_asset_row(db, register_table, *row, values);
    return *row;
}

} // namespace morvel::assets
