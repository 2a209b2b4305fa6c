#pragma once
#include "ledger/core/saldo/letters/letter_report_parts.h"
#include "ledger/core/saldo/letters/partner_letters.h"
#include "ledger/core/books/book_runs.h"
#include "platform/report/report_model.h"

#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The letter rows passed through the run's work table ("OZ" or "UP" + a number, gone on return)
// and read back as the letters print them: by partner, then by issue date (confirmation) or due
// date (reminder).
std::vector<LetterRow> letter_rows_in_print_order(store::Database& ledger_db, LetterKind kind,
                                                  const std::vector<LetterRow>& rows);

// One table line of a letter in fixed columns; the reminder's has the days overdue at `due_by`.
QString letter_line(const LetterRow& row, const PartnerLetterRequest& request);

// The confirmation ("odsouhlasení pohledávek") or reminder ("upomínky") letters: one per partner,
// each on a page of its own.
report::Report partner_letter_report(LetterKind kind);
report::DataSources partner_letter_sources(const std::vector<LetterRow>& ordered, const PartnerAddresses& addresses,
                                           const PartnerLetterRequest& request, const LetterFrame& frame);

// A run of the letters over the saldokonto rows: the rows chosen, ordered through the work table
// and laid into the letters with the firm's own address as the sender; nothing when no invoice
// qualifies.
std::optional<PreparedBook> partner_letters_book(store::Database& ledger_db, const std::vector<SaldoRow>& rows,
                                                 const PartnerLetterRequest& request, const LetterTexts& lines,
                                                 const QString& place_and_date);

} // namespace morvel::ledger
