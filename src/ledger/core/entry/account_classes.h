#pragma once
#include "ledger/core/ledger_session.h"

#include <QString>

namespace morvel::ledger {

// What the entry needs to judge a document: the control record's account classes, the code
// lists of the main window and the VAT rates.
struct EntryRules {
    const LedgerControlRecord& control;
    const QStringList& chart;
    const QStringList& outputs;
    const QStringList& calc_units;
    VatRates rates;

    static EntryRules of(const LedgerSession& session) {
        return {session.control, session.chartLines, session.outputLines, session.calculationUnitLines,
                session.vat};
    }

    double rate(int index) const; // index 0..2: rate 1..3

    bool is_open_item(int su) const { return control.is_open_item_account(su); }
    bool is_customer(int su) const { return control.is_customer_account(su); }
    bool is_supplier(int su) const { return control.is_supplier_account(su); }
    // A customer account on the debit side, a supplier account on the credit side.
    bool is_invoice_account(int su, bool debit) const { return debit ? is_customer(su) : is_supplier(su); }
    // The VAT account, or one of the first three purchase or sales accounts into VAT.
    bool is_vat_related(int su) const;
    bool is_cash(int su) const { return su != 0 && su == control.cash_account; }
    bool is_vat_account(int su) const { return su != 0 && su == control.vat_account; }
    bool needs_output(int su) const { return control.is_result_account(su); }
    // An account whose line carries an invoice number: cash, open-item or VAT-related.
    bool carries_invoice_number(int su) const {
        return is_cash(su) || is_open_item(su) || is_vat_related(su);
    }
    // Accounts that bring up the VAT panel of a general document on the given side (the VAT
    // account and the cash account on either).
    bool shows_vat_panel(int su, bool debit) const;
};

} // namespace morvel::ledger
