#pragma once
#include "ledger/core/posting/journal_posting.h"
#include "payroll/core/posting/wage_batch.h"

namespace morvel::payroll {

// What every wage row's `Puvod` holds ("mzdy 101"), in any case.
inline const QString wage_origin_mark = QStringLiteral("MZDY");

// "Mesic 03/2026 je v účetnictví uzavřený,\r\nproto nelze zúčtování mezd spustit."
QString wage_closed_month_text(int month, int year);

// The journal texts of the posting items (a column's name for the benefits and deductions, the
// insurer's for the health insurance by insurer), read from the payroll folder once per run.
class PostingTexts {
public:
    PostingTexts(store::Database& payroll, const PayrollSettingsRecord& settings);
    // Side 1 is the debit row, side 2 the credit row.
    QString text(int code, int side, int au) const;

private:
    QString columnName(int column) const;
    QString insurerName(int number) const;

    QHash<int, QString> columns_;
    QHash<int, QString> insurers_;
    bool by_insurer_ = false;
    int employee_health_au_ = 0;
    int employer_health_au_ = 0;
};

struct WagePostingOutcome {
    ledger::PostingResult result;  // the batch and the ids of the rows written; a refusal's message
    QString posted_on;             // the month's posting date now in rid_mzdy.idx
};

// Writes `batch` into the journal of `ledger_folder` through the one posting call: the month's
// earlier wage rows are read inside the write and only the difference is appended, then the rows
// written in full (901-904), all under the month's highest batch + 1. A closed month is refused.
// After the rows are in, the month's posting date goes into the payroll folder's rid_mzdy.idx; a
// kill between the two is mended by the next opening (mark_months_posted_in_journal).
WagePostingOutcome post_wage_batch(store::Database& payroll, const QString& ledger_folder, const WagePostingSetup& setup,
                                   const WageBatch& batch, qint64 document,
                                   std::optional<store::Database::LockWait> lock_wait = std::nullopt);

} // namespace morvel::payroll
