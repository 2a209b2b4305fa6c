#pragma once
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/entry/entry_document.h"

#include <array>

namespace morvel::ledger {

// A cash voucher made of a general document that moves money through the cash account. Every
// value is the text shown on the voucher; a stored voucher is never recomputed.

constexpr int voucher_lines = 10; // grid lines 1..10 reach the voucher

struct CashVoucher {
    enum Kind { Receipt = 1, Expense = 2 };
    int kind = Expense;                  // `PV`
    QString number;                      // `Doklad`, the document number by default
    QString name_line, address_line;     // `Od_koho_komu_1`, `Od_koho_komu_2`
    QString amount_label;                // "1 000.00  Kč" as shown; stored without its last three characters
    QString in_words;                    // `Slovy`
    QString vat1, vat2;                  // `DPH19`, `DPH5`
    QString purpose;                     // `Ucel_platby`
    QString place;                       // `Kde`
    QString invoice;                     // `cfa`
    QString partner;                     // `Dod_odb`
    std::array<QString, voucher_lines> lines; // `U1`..`U10`

    QString stored_amount() const { return amount_label.left(std::max<qsizetype>(0, amount_label.size() - 3)); }
};

// Headings and captions that tell the two kinds apart.
QString voucher_heading(int kind);
QString voucher_name_caption(int kind);

// What "Pokladní doklad" finds in the document: the voucher, or the reason there is none.
struct VoucherPreparation {
    QString fault; // empty when the voucher was prepared
    CashVoucher voucher;
    bool prepared() const { return fault.isEmpty(); }
};
VoucherPreparation prepare_cash_voucher(const EntryDocument& doc, const EntryRules& rules);

// radek_predpisu: the 54-character accounting line of a grid line; empty when the line has no
// amount or neither account.
QString voucher_posting_line(const PostingGrid& grid, int line);

// proved_kontrolu: the first fault of the voucher and the field it concerns.
struct VoucherFault {
    enum class Field { None, Number, NameLine, Words, Purpose, Place };
    Field field = Field::None;
    QString message;
    bool ok() const { return field == Field::None; }
};
VoucherFault check_cash_voucher(const CashVoucher& voucher);

} // namespace morvel::ledger
