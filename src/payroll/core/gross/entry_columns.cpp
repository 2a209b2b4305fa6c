/*
 * Supplies the lists that gross-wage entry chooses from: its columns, the page for a module and
 * the ledger's permitted outputs. The columns are found in two steps, first the ids in display
 * order, then the full parameters of each id. The output list is plain text whose cells follow the
 * order of the separately built headers.
 */
#include "payroll/core/gross/entry_columns.h"

#include "payroll/core/compensation/compensation.h"
#include "payroll/core/control/statutory_parameters.h"
#include "platform/store/database.h"
#include "platform/store/query.h"

namespace morvel::payroll {

QList<ColumnParameters> entry_columns(store::Database& payroll, const StatutoryParameters& statutory) {
    QVariantList compensation_columns;
    for (CompensationKind k : {CompensationKind::Sickness, CompensationKind::Quarantine,
                               CompensationKind::Care, CompensationKind::Maternity})
        compensation_columns << compensation_column(k, statutory);
    // The four placeholders take the four kinds gathered above in order, so both must change
    // together. "Sloupec <> 0" keeps a setting of 0 from selecting a column numbered 0.
    store::Query q =
        payroll.query(QStringLiteral("SELECT Pocitadlo FROM Ridici WHERE Modul IN (1, 3, 4)"
                                     " OR (Modul = 5 AND Sloupec <> 0 AND Sloupec IN (?, ?, ?, ?))"
                                     " ORDER BY Modul, Sloupec, Pocitadlo"),
                      compensation_columns);
    QList<qint64> ids;
    // The ids are read to the end before read_column_parameters goes back to the same database.
    while (q.next())
        ids << q.int64(0);
    QList<ColumnParameters> columns;
    for (qint64 id : ids)
        columns << read_column_parameters(payroll, id);
    return columns;
}

EntryPage entry_page_of(int module) {
    // Modules other than 4 and 5 fall through to the common page.
    if (module == 4) return EntryPage::QuarantineAllowance;
    if (module == 5) return EntryPage::Compensation;
    return EntryPage::Common;
}

QStringList allowed_output_headers() {
    QStringList headers{QStringLiteral("Výkon"), QStringLiteral("Text")};
    for (int i = 1; i <= 10; ++i)
        headers << QStringLiteral("St%1").arg(i);
    return headers << QStringLiteral("Stod") << QStringLiteral("Stdo");
}

QList<QStringList> allowed_outputs(store::Database& ledger) {
    QList<QStringList> rows;
    if (!ledger.tableExists(QStringLiteral("Vykony"))) return rows;
    // This field order must match allowed_output_headers, since cells and captions are paired by
    // position only.
    QStringList fields{QStringLiteral("Vykon"), QStringLiteral("Text")};
    for (int i = 1; i <= 10; ++i)
        fields << QStringLiteral("St%1").arg(i);
    fields << QStringLiteral("Stod") << QStringLiteral("Stdo");
    store::Query q = ledger.query(
        QStringLiteral("SELECT %1 FROM Vykony ORDER BY Vykon, Pocitadlo").arg(fields.join(QLatin1Char(','))));
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < fields.size(); ++i)
            row << q.value(i).toString();
        rows << row;
    }
    return rows;
}

} // namespace morvel::payroll
