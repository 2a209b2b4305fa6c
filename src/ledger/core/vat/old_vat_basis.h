#pragma once
#include "ledger/core/vat/vat_row_rules.h"
#include "ledger/core/vat/vat_row_table.h"

#include <QDate>
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The groups of the old VAT basis, in their printed order.
enum class OldVatType { NotAllowed = 1, NoCode = 2, Sale = 3, Purchase = 4 };

// One item of the old VAT basis: the VAT of a document's rate group rebuilt from its rows, or a
// posting on an account that `rid-dph.db` assigns to a return row.
struct OldVatItem {
    OldVatType type = OldVatType::Sale;
    int month = 0;  // VAT items only
    int code = 0;   // 101 for a code not allowed, 102 for no code
    int document = 0;
    QString panel_document;
    double tax = 0;
    double base = 0;
    QDate supply;          // taxable supply
    double vat_booked = 0; // what the VAT account took for the rate, without sign
    bool base_given = false;
    QString fa_po;         // "FA", "PO" or "??"
    double amount = 0;     // an assigned-account item's amount
    qint64 journal_row = 0;  // an assigned-account item's journal row; 0 for a VAT item
    QDate posted;
    QString dic;
    QString section;

    bool assigned() const { return journal_row != 0; }
};

// The type and the code it is listed under: 0 → no code (102), a code not allowed → 101; an
// allowed code 40 or more, 30 and 31 are purchases, the others sales.
std::pair<OldVatType, int> old_vat_type(int code);

// The amount a "(JCD…)" marker in the row's text gives: its digits, when the marker begins within
// the first 25 characters and closes by the 30th; nothing without digits.
std::optional<double> jcd_amount(const QString& text);

// The items of months from-to of `year`, in the printed order (type, code, document, VAT document).
QList<OldVatItem> old_vat_basis(store::Database& db, int year, int from, int to, const VatRowRules& rules,
                                const QList<VatRowAccount>& assigned);

} // namespace morvel::ledger
