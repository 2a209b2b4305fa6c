#pragma once
#include "shared/core/bank_files/payment_order_line.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace morvel::bank_files {

// The banks that take a payment order as an ABO file; each wants its own header and account form.
enum class AboBank { Csob, CeskaSporitelna, Waldviertler };

struct AboOrder {
    AboBank bank = AboBank::CeskaSporitelna;
    QString payer_account;  // the account paid from
    QString payment_date;   // DDMMYY, as the user typed it
    QDate today;
    QString organisation;   // the file header's name
    // ČSOB: the payee's text goes into each item.
    bool payee_text_in_items = false;
    // ČSOB: the header names the file's creation day (the year of `today`), the principal and
    // the branch, with the interval of own file numbers and the two key parts (below).
    QString created_ddmm;       // as typed
    QString principal_number;
    QString branch;
    // Waldviertler (and ČSOB's full header): the interval of own file numbers and the two parts
    // of the file code (ČSOB: the fixed and the daily key part).
    QString first_file_number;
    QString last_file_number;
    QString code_fixed;
    QString code_secret;
};

// The whole ABO file, windows-1250 with CR LF line ends. Lines of no amount give no item, but
// the group total counts every line. Throws FileError for an account or amount the file cannot
// carry, before anything is written.
QByteArray abo_file_bytes(const AboOrder& order, const QList<PaymentOrderLine>& lines);

} // namespace morvel::bank_files
