#include "invoicing/core/issued/free_invoice_number.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace morvel::invoicing {

namespace {

QStringList archived_numbers(const QString& folder, const QString& pattern) {
    QStringList numbers;
    for (const QString& name : QDir(folder).entryList({pattern}, QDir::Files)) {
        const QString base = QFileInfo(name).completeBaseName();
        if (base.size() == 14 && base.startsWith(QStringLiteral("FA"), Qt::CaseInsensitive))
            numbers << base.right(12).trimmed();
    }
    return numbers;
}

bool journal_there(const QString& folder, const QString& table) {
    return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(table + QStringLiteral(".db")));
}

bool posted(const QString& folder, const QString& table, double number) {
    if (!journal_there(folder, table)) return false;
    store::Database db(folder);
    return db.tableExists(table) &&
           db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Puvod = ? AND abs(Cfa - ?) < 0.001").arg(table),
                     {invoice_posting_origin, number})
                   .toInt() > 0;
}

QStringList archived_numbers(const IssuedNumberSources& s) {
    return archived_numbers(pages_folder(s.invoicing_folder), QStringLiteral("*.pdf")) +
           archived_numbers(data_folder(s.invoicing_folder), QStringLiteral("*.txt"));
}

} // namespace

QString highest_issued_number(const IssuedNumberSources& sources) {
    QStringList numbers = archived_numbers(sources);
    numbers << highest_posted_invoice_number(sources.invoicing_folder, provisional_journal_name, invoice_posting_origin)
            << highest_posted_invoice_number(sources.ledger_folder, ledger::journal_table_name, invoice_posting_origin);
    QString highest;
    for (const QString& n : numbers) highest = higher_number(highest, n);
    return highest;
}

QString next_free_invoice_number(const IssuedNumberSources& sources, const QString& proposed, int number_structure) {
    const InvoiceNumberLock lock(sources.invoicing_folder);
    QStringList candidates{proposed.trimmed()};
    const QString path = issued_invoice_record_path(sources.invoicing_folder);
    if (QFileInfo::exists(path)) candidates << IssuedInvoiceRecord::load(path).next_number.trimmed();
    if (const QString highest = highest_issued_number(sources); !highest.isEmpty())
        candidates << next_invoice_number(highest, number_structure).left(12);
    QString next;
    for (const QString& c : candidates) next = higher_number(next, c);
    return next;
}

bool invoice_number_given(const IssuedNumberSources& sources, const QString& number) {
    const double wanted = number.trimmed().toDouble();
    if (wanted < 1) return false;
    for (const QString& n : archived_numbers(sources))
        if (std::fabs(n.toDouble() - wanted) < 0.001) return true;
    return posted(sources.invoicing_folder, provisional_journal_name, wanted) ||
           posted(sources.ledger_folder, ledger::journal_table_name, wanted);
}

} // namespace morvel::invoicing
