#pragma once
#include "service/core/salary_survey/isp_employer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantHash>

namespace morvel::service {

// The text brought to `width` characters: blanks around removed, a longer one cut at its front,
// a shorter one led by "0".
QString isp_fixed_number(const QString& text, int width);

struct IspBatchInput {
    int year = 0;
    QString period;         // item 1 as typed
    QString employer_numbers;  // item 2: employer IČO "/" submitter IČO
    IspEmployer employer;
    QTime now;              // the time in `vytvoreno`
};

// The XML batch and its numbered listing, both windows-1250 with CR LF lines.
struct IspBatch {
    QString file_stem;  // the employer IČO brought to 8 characters
    QByteArray xml;
    QByteArray listing;
};
// `records` are the rows of ISP.db by field name in the order they are written. Throws XmlError
// for a value no XML file can carry.
IspBatch isp_batch(const IspBatchInput& input, const QList<QVariantHash>& records);

// Why the batch of these records cannot be made into `folder`: the message of the first check
// that fails (no record, incomplete employer items, no folder, a folder that does not exist);
// an empty message when it can. `folder_fault` tells a refusal of the folder.
struct IspBatchRefusal {
    QString message;
    bool folder_fault = false;
};
IspBatchRefusal isp_batch_refusal(int records, const IspEmployer& employer, const QString& folder);

// Puts both files in place whole (the XML checked well-formed first); gives the XML's path.
// Throws XmlError or FileError.
QString write_isp_batch(const QString& folder, const IspBatch& batch);

// The rows of ISP.db in the results window's order: by number (and name) or by name (and number).
QList<QVariantHash> isp_records(const QString& payroll_folder, bool by_name);

} // namespace morvel::service
