#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace morvel::ledger {

// A posting about to write accounting document `document` into month `month` of `year`.
struct DocumentNumberCheck {
    int year = 0;
    int month = 0;
    qint64 document = 0;
    // `Puvod` of the rows that belong to the same document, written again by a repeated run (the
    // month's wage posting, "%MZDY%" in LIKE's form); empty when every row found is another one.
    QString same_document_origin;
};

// The origins (`Puvod`) of the rows of other documents that the journal table `table` of
// `folder` already holds under the number in that month; empty when there are none or no such
// table. Reads only, so a window asks before its posting call writes.
QStringList other_documents_numbered(const QString& folder, const QString& table, const DocumentNumberCheck& check);

// The highest accounting document number the journal table `table` of `folder` holds in that
// month of that year; 0 when none or no such table.
qint64 highest_document_number(const QString& folder, const QString& table, int year, int month);

// The question a window asks for `origins` found, "Zapsat přesto ...?"; nullopt when none were.
std::optional<QString> repeated_document_question(const DocumentNumberCheck& check, const QStringList& origins);

} // namespace morvel::ledger
