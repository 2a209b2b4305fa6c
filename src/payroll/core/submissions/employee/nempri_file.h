#pragma once
#include "payroll/core/submissions/employee/submission_file.h"

#include <QByteArray>
#include <QStringList>

namespace morvel::payroll {

struct SubmissionContext;
struct SubmissionEmployee;

// The attachment to a sickness-benefit claim: the older schema (NEMPRI20, always "NEM") or the
// current one (NEMPRI25, the chosen kind of benefit).
enum class NempriGeneration { Nempri20, Nempri25 };

// The items of "Druh dávky"; the code written is the first three characters of the item.
const QStringList& benefit_kind_items();
QString benefit_kind_code(int item);

// The read-only note of the older attachment's window, line by line.
const QStringList& nempri20_note_lines();

QByteArray nempri_document(NempriGeneration generation, int benefit_item, const SubmissionEmployee& e,
                           const SubmissionContext& c);

FiledSubmission write_nempri(const SubmissionContext& c, int employee, NempriGeneration generation, int benefit_item);

} // namespace morvel::payroll
