#include "payroll/core/submissions/employee/submission_file.h"

#include "payroll/core/submissions/employee/submission_employee.h"
#include "platform/file_error.h"
#include "platform/store/database.h"
#include "shared/core/xml/xml_structure.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::payroll {

FiledSubmission file_submission(const SubmissionContext& context, const QString& stem, const QByteArray& bytes,
                                QList<SubmissionLogRow> rows, const xml::XmlStructure& structure) {
    if (!QFileInfo(context.outputs_folder).isDir())
        throw FileError(QStringLiteral("Složka výstupů %1 neexistuje.").arg(QDir::toNativeSeparators(context.outputs_folder)));
    FiledSubmission filed;
    filed.folder = context.outputs_folder;
    filed.path = QDir(context.outputs_folder).filePath(stem + QStringLiteral(".xml"));
    xml::save_structured_xml_file(filed.path, bytes, structure);
    for (SubmissionLogRow& r : rows) {
        r.file = stem;
        r.sent = context.now;
    }
    try {
        store::Database payroll(context.payroll_folder);
        add_submission_log_rows(payroll, rows);
        filed.logged = true;
    } catch (const std::exception&) {
        filed.logged = false;
    }
    return filed;
}

QString submission_log_failure_text() { return QStringLiteral("Údaje se nepodařilo uložit"); }

} // namespace morvel::payroll
