#pragma once
#include "invoicing/core/received/received_book.h"
#include "platform/date_value.h"

#include <QStringList>

namespace morvel::invoicing {

// The received-invoice record as its window's edits hold it: texts, blank where nothing is typed.
struct RecordTexts {
    QString order, year, invoice, amount, what_for, supplier;
    std::array<QString, 4> address;
    QString account, bank_code, variable, constant, specific;
    std::array<QString, payment_slots> slot_dates, slot_amounts;
    QString month, document, su, au, st;
};

// A book row's values as the edits show them (blank stays blank, amounts with the decimal comma).
RecordTexts record_texts(const store::Record& row);
// "Kopírovat": the invoice's data of `row` under the proposed number; dates, slots, the remainder,
// the posting and the block are not taken, nor a supplier 0.
RecordTexts copied_record(const store::Record& row, const OrderNumber& next);

// A slot's date text: blank, or d.m.yyyy of a real day in 1993 to the firm year + 1.
bool slot_date_valid(const QString& text, int firm_year);
// The checks of the record in their order; empty when it may be saved. A slot the payment orders
// emptied (no date, amount 0) counts as free, as everywhere else.
QStringList record_faults(const RecordTexts& texts, int firm_year);
// Another row of the book with the same supplier and variable symbol.
bool duplicate_variable(store::Database& db, int book, qint64 id, const RecordTexts& texts);

// What "Uložit" writes: the edits, the two dates, the block and the remainder.
QVariantHash record_values(const RecordTexts& texts, DateValue delivered, DateValue due, bool blocked);

// The address and bank of supplier `number` in the ledger's address book.
struct SupplierFill {
    bool found = false;
    std::array<QString, 4> address;
    QString account;
    QString bank_code; // blank for code 0
};
SupplierFill find_supplier(store::Database& ledger_db, int number);
// Leaving the supplier number: the address from the address book (emptied with the bank when the
// number is not there); the bank only into a blank account.
void apply_supplier(RecordTexts& texts, const SupplierFill& supplier);

} // namespace morvel::invoicing
