#pragma once
#include <QString>

#include <cstdint>

namespace morvel::bank_files {

// One payment of an order: to whom, with which symbols, how much.
struct PaymentOrderLine {
    QString bank_code;          // 4 digits
    QString account;            // "prefix-number" or "number"
    QString variable_symbol;    // up to 10 digits
    QString constant_symbol;    // up to 4 digits
    QString specific_symbol;    // up to 10 digits, may be blank
    std::int64_t hellers = 0;   // the amount in hellers
    QString payee_text;         // whom and what for, up to 40 characters
};

} // namespace morvel::bank_files
