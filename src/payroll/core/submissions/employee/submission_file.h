#pragma once
#include "payroll/core/submissions/employee/submission_log.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace morvel::xml {
struct XmlStructure;
}

namespace morvel::payroll {

struct SubmissionContext;

// What became of a filing: its path, and whether its log rows were written.
struct FiledSubmission {
    QString path;
    QString folder;
    bool logged = false;
};

// Puts the finished document into the outputs folder as `stem` + ".xml", whole: checked
// against its form's structure, written under a temporary name and renamed over a file of that name. Only then the
// log rows are written (their SOUBOR is `stem`, their ODESLANO the context's clock); a log that
// cannot be written leaves the file and says so through `logged`. Throws XmlError or FileError
// when the file is not written, and logs nothing then.
FiledSubmission file_submission(const SubmissionContext& context, const QString& stem, const QByteArray& bytes,
                                QList<SubmissionLogRow> rows, const xml::XmlStructure& structure);

// "Údaje se nepodařilo uložit": told when the file was written but its log row was not.
QString submission_log_failure_text();

} // namespace morvel::payroll
