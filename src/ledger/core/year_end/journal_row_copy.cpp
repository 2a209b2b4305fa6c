#include "ledger/core/year_end/journal_row_copy.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/query.h"

#include <QDate>
#include <cmath>

namespace morvel::ledger {

namespace {

bool is_vat_code(const QString& column) {
    return column.startsWith(QLatin1String("DPH"), Qt::CaseInsensitive) &&
           column.endsWith(QLatin1String("_kod"), Qt::CaseInsensitive);
}

bool is_vat_amount(const QString& column) {
    return column.startsWith(QLatin1String("DPH"), Qt::CaseInsensitive) &&
           (column.endsWith(QLatin1String("_Kcs"), Qt::CaseInsensitive) ||
            column.endsWith(QLatin1String("_zaklad"), Qt::CaseInsensitive));
}

// Whether a column's value travels with the copy.
bool carried(const QString& column, const QVariant& value) {
    if (value.isNull()) return false;
    if (is_vat_code(column)) return value.toInt() != 0;
    if (is_vat_amount(column)) return std::fabs(value.toDouble()) > 0.001;
    if (column.compare(QLatin1String("DPH_Doklad"), Qt::CaseInsensitive) == 0) return !value.toString().trimmed().isEmpty();
    if (column.compare(QLatin1String("DATUM_PD"), Qt::CaseInsensitive) == 0)
        return value.toDate().isValid() && value.toDate() >= QDate(1900, 1, 1);
    return true;
}

} // namespace

QString journal_copy_columns() {
    QStringList names;
    for (const store::FieldDef& f : journal_like_table_def(journal_table_name, false).fields)
        if (f.name != QLatin1String("Pocitadlo")) names << f.name;
    return names.join(QStringLiteral(", "));
}

JournalRow copy_journal_row(const store::Query& row) {
    JournalRow out;
    const QStringList columns = row.columnNames();
    for (int i = 0; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        if (column == QLatin1String("Pocitadlo") || column == QLatin1String("Kontrola")) continue;
        const QVariant value = row.value(i);
        if (carried(column, value)) out.insert(column, value);
    }
    return out;
}

} // namespace morvel::ledger
