#pragma once
#include "assets/core/depreciation/accounting_months.h"
#include "assets/core/depreciation/asset_tax_depreciation.h"

#include <QHash>
#include <QString>
#include <QVariantHash>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// An asset's register row as its card holds it: each column's text as the user sees and types it,
// by the register's column names. An empty text is an empty field.
class AssetCardEntries {
public:
    QString text(const QString& column) const { return texts_.value(column); }
    void setText(const QString& column, const QString& text) { texts_.insert(column, text); }
    bool given(const QString& column) const { return !text(column).trimmed().isEmpty(); }
    // An empty entry, and one holding nothing but the decimal separator, count as 0.
    double amount(const QString& column) const;
    void setAmount(const QString& column, double amount);
    std::optional<int> whole(const QString& column) const;
    std::optional<double> givenAmount(const QString& column) const;
    const QHash<QString, QString>& texts() const { return texts_; }

private:
    QHash<QString, QString> texts_;
};

// An amount as its edit shows it: "1234,5", "834"; empty for 0.
QString amount_entry_text(double amount);

// The month columns' names, month 1..12.
QString month_price_column(int month);
QString month_depreciation_column(int month);

// The card's values for the depreciation arithmetic, with the firm's accounting year.
AssetHolding card_holding(const AssetCardEntries& card, int accounting_year);
AccountingBasis card_accounting_basis(const AssetCardEntries& card, int accounting_year);
AccountingMonths card_months(const AssetCardEntries& card);
void set_card_months(AssetCardEntries& card, const AccountingMonths& months);
AssetTaxBasis card_tax_basis(const AssetCardEntries& card, int accounting_year);

// The card's recomputations: the accounting months, a price typed into a month's column, and the
// year's tax depreciation (kept in Rocni_danovy_odpis, which the card shows as a label).
void recompute_card_accounting(AssetCardEntries& card, int accounting_year);
void enter_card_month_price(AssetCardEntries& card, int month, int accounting_year);
double recompute_card_tax(AssetCardEntries& card, int accounting_year);
QString card_tax_rate_hint(const AssetCardEntries& card, int accounting_year, bool tax_values_tracked);
// The first month whose accumulated depreciation would pass its price, as the save judges it.
std::optional<int> card_over_depreciated_month(const AssetCardEntries& card, int accounting_year);

// A new asset's card: placed in the accounting year, everything else empty.
AssetCardEntries new_asset_card(int accounting_year);
// The card of a register row; a 0 shows as an empty field except in the three group columns,
// where group 0 is a group.
AssetCardEntries register_row_card(const QVariantHash& row);
AssetCardEntries read_asset_card(store::Database& db, qint64 row);
// The row's values the card stands for; empty numbers are written as 0, an empty group as none.
QVariantHash asset_card_row(const AssetCardEntries& card);
// Writes the card as a new row (no `row`) or over the row; returns the row's Pocitadlo.
qint64 save_asset_card(store::Database& db, const AssetCardEntries& card, std::optional<qint64> row);

} // namespace morvel::assets
