#pragma once
#include "platform/date_value.h"

#include <QString>
#include <array>

namespace morvel::invoicing {

// An unpaid book row offered for payment, and how much of it this order pays.
struct PaymentItem {
    int book = 0;          // 1-9
    qint64 book_row = 0;   // the row's Pocitadlo in its book
    int order = 0;         // Por_cislo
    int year = 0;          // Rok
    double invoice = 0;    // Cfa, the supplier's number
    DateValue delivered;
    DateValue due;
    double invoiced = 0;
    double remainder = 0;  // with the payments of the repeated date added back
    double to_pay = 0;     // 0: not in this order
    QString purpose;       // Za_co
    int supplier = 0;
    std::array<QString, 4> address;
    QString account;
    int bank_code = 0;
    QString variable_symbol;
    int constant_symbol = 0;
    QString specific_symbol;

    bool selected() const { return to_pay > 0.001 || to_pay < -0.001; }
};

} // namespace morvel::invoicing
