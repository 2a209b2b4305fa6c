#pragma once
#include <QList>
#include <QString>

namespace morvel::payroll {

// The wage posting writes its rows into the journal and then the month's mark into the payroll
// folder's rid_mzdy.idx. A month whose wage rows are in the journal of `ledger_folder` but whose
// mark is missing (the program was killed between the two) gets its mark, dated the day its rows
// were written, so that it is closed as a posted month is. Returns the months marked.
QList<int> mark_months_posted_in_journal(const QString& payroll_folder, const QString& ledger_folder, int year);

} // namespace morvel::payroll
