#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/saldo/saldo_print.h"
#include "platform/date_value.h"
#include "shared/core/amounts.h"

#include <array>

namespace morvel::ledger {

// "REKAPITULACE  POHLEDÁVEK  A  ZÁVAZKŮ  PODLE  LHŮTY  SPLATNOSTI": the unpaid balance of every
// invoice per open-item account, in total and by the eleven due-date bands.
class DueRecapitulation {
public:
    static constexpr int accounts = 20;  // the control record's customer accounts, then its suppliers'
    static constexpr int columns = 12;   // the total, then the bands

    explicit DueRecapitulation(const LedgerControlRecord& control);

    // Adds an invoice's balance by its due date at the end of `month` of `year`; false when its
    // account is none of the twenty (the invoice stays out).
    bool add(int su, double balance, DateValue due, int month, int year);
    // Column 1-12 of an amount (1 the total).
    double amount(int row, int column) const { return table_[row - 1][column - 1].value(); }
    // Whether row 1-20 holds any amount.
    bool has_amounts(int row) const;

    // Its lines in the print columns "rek1" … "rek7"; `narrow` for "sestava Ú".
    void print(SaldoPrintLines& lines, bool narrow) const;
    // The seven columns across `width` mm.
    static QList<SaldoColumn> print_columns(double width);

private:
    std::array<int, accounts> accounts_{};
    std::array<std::array<AmountSum, columns>, accounts> table_;
};

} // namespace morvel::ledger
