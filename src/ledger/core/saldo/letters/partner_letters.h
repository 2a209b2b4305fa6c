#pragma once
#include "ledger/core/saldo/letters/letter_texts.h"
#include "ledger/core/saldo/saldo_row.h"

#include <array>
#include <vector>

namespace morvel::ledger {

// An account pair left out of the letters ("Nezahrnovat účty"): a blank SU leaves out nothing,
// SU alone every AU of it.
struct ExcludedAccount {
    int su = -1, au = -1;  // -1: blank
    bool matches(const SaldoRow& row) const {
        return su >= 0 && row.su == su && (au < 0 || row.au == au);
    }
};

// What the confirmation ("Odsouhlasení pohledávek") or the reminder ("Upomínky") letters cover.
struct PartnerLetterRequest {
    LetterKind kind = LetterKind::Confirmation;  // Confirmation or Reminder
    int year = 0;                                // the firm's year
    int partner_from = 1, partner_to = 99999;
    int month = 12;          // confirmation: the state at the end of this month of the year
    DateValue due_by;        // reminder: invoices due on or before this day
    QString address_filter;  // reminder: within the first address line of partner 0's rows
    std::array<ExcludedAccount, 3> excluded;
};

// One invoice row of a letter: what was invoiced and what of it is still unpaid.
struct LetterRow {
    int partner = 0;
    double cfa = 0;
    DateValue issued, due;
    double invoiced = 0, remaining = 0;
    int su = 0, au = 0;
    std::array<QString, 4> address;
};

// The customers' invoice rows the letters list, in the order of the saldokonto rows: each
// invoice's payments are allocated to its rows in that order, and an invoice with less than
// 0.001 open is left out. A reminder lists a row without a due date (it has been due ever since).
std::vector<LetterRow> select_letter_rows(const std::vector<SaldoRow>& rows, const PartnerLetterRequest& request);

} // namespace morvel::ledger
