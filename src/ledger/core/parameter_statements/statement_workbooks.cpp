/*
 * Lists the four business workbooks a ledger folder can hold for a year, each with its label, path
 * and time of making. Every workbook gets an entry, found or not, in the fixed order of the table.
 */
#include "ledger/core/parameter_statements/statement_workbooks.h"

#include "platform/path_resolver.h"
#include "shared/core/file_times.h"
#include "shared/core/text_format.h"

#include <QDir>

namespace morvel::ledger {

QList<StatementWorkbook> statement_workbooks(const QString& ledger_folder, int year) {
    const QString yy = zero_pad(year % 100, 2);
    // The stems repeat those of the forms in statement_workbook_fill.cpp; if one changed alone,
    // finished workbooks would be listed as missing.
    const std::pair<const char*, const char*> books[] = {{"Výkaz zisku zkrácený rozsah:", "vy_zk_"},
                                                         {"Rozvaha zkrácený rozsah:", "ro_zk_"},
                                                         {"Výkaz zisku plný rozsah:", "vy_pl_"},
                                                         {"Rozvaha plný rozsah:", "ro_pl_"}};
    QList<StatementWorkbook> list;
    for (const auto& [label, stem] : books) {
        StatementWorkbook w;
        w.label = QString::fromUtf8(label);
        const QString name = QString::fromLatin1(stem) + yy + QStringLiteral(".xlsx");
        const QString found = find_entry(ledger_folder, name);
        w.exists = !found.isEmpty();
        // A missing workbook still gets the path where it would lie, so callers must look at
        // exists, not at an empty path.
        w.path = w.exists ? found : QDir(ledger_folder).filePath(name);
        if (w.exists) {
            FileDateParts p;
            file_date_parts(2, w.path, p);
            w.made = QStringLiteral("dne %1.%2.%3 v %4.%5 hod.").arg(p.day).arg(p.month).arg(p.year).arg(p.hour).arg(zero_pad(p.minute, 2));
        } else {
            w.made = QStringLiteral("není");
        }
        list.append(w);
    }
    return list;
}

} // namespace morvel::ledger
