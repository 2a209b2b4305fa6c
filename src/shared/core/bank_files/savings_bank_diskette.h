#pragma once
#include "shared/core/bank_files/payment_order_line.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace morvel::bank_files {

// The savings bank's salary service: the firm sends one sum to its collecting account and a file
// telling the bank how to spread it, with a cover sheet for the medium.
struct SavingsBankOrder {
    QString collecting_account;   // as typed
    QString sequence;             // the file's number, two digits
    QString created;              // DDMMYY
    QString payment_date;         // DDMMYY
    QString organisation_number;  // at the savings bank
    QString organisation_name;    // without diacritics
    double fee_inside = 0;        // crowns an item paid inside the savings bank
    double fee_other = 0;         // crowns an item paid to another bank
};

// The collecting account as the file names it: 16 digits, "0"-padded on the left.
QString collecting_account_field(const QString& typed);
// "12345678.90A" for an account ending 1234567890.
QString savings_bank_file_name(const QString& typed_account);

// The file, its cover sheet and the counts both show. Items are paid in whole crowns (halves to
// even); the trailer and the cover sheet sum what the items carry, so the bank's check holds.
struct SavingsBankFiles {
    QString name;
    QByteArray data;
    QByteArray cover;  // "pruvodka.txt"
    int inside = 0;    // items to accounts of the savings bank
    int other = 0;
    std::int64_t crowns = 0;
    double fees_inside = 0;
    double fees_other = 0;
    double payment() const { return double(crowns) + fees_inside + fees_other; }
};
// Lines of no amount give no item. Throws FileError for a value the file cannot carry.
SavingsBankFiles savings_bank_files(const SavingsBankOrder& order, const QList<PaymentOrderLine>& items);

} // namespace morvel::bank_files
