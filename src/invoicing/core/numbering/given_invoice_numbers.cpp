#include "invoicing/core/numbering/given_invoice_numbers.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/numbering/issued_number_record.h"
#include "invoicing/core/numbering/number_holds.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/core/stock_billing/stock_invoice_posting.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "platform/store/field_def.h"
#include "platform/store/query.h"
#include "stock/core/tables/stock_tables.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace morvel::invoicing {

namespace {

bool table_there(const QString& folder, const QString& table) {
    return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(table + QStringLiteral(".db")));
}

qint64 posted_value(const QVariant& value) {
    const double n = value.toDouble();
    return n >= 1 ? std::llround(n) : 0;
}

// The holder a row of the journal makes of its invoice number by the program that posted it.
unsigned holder_by_origin(const QString& origin) {
    if (origin == invoice_posting_origin) return HeldByIssued;
    if (origin == stock_invoice_origin) return HeldByStock;
    return 0;
}

} // namespace

qint64 invoice_number_value(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    return digits.toLongLong();
}

void GivenInvoiceNumbers::hold(qint64 number, unsigned holder) {
    if (number >= 1 && holder != 0) held_[number] |= holder;
}

void GivenInvoiceNumbers::noteHighest(unsigned holder, const QString& number) {
    if (holder != 0) highest_[holder] = higher_number(highest_.value(holder), number);
}

unsigned GivenInvoiceNumbers::holders(const QString& number) const {
    return held_.value(invoice_number_value(number), 0);
}

GivenInvoiceNumbers::GivenInvoiceNumbers(const InvoiceSeriesLock& lock) {
    // The windows' holds first: a window lets go of its numbers only once it wrote them, so a
    // number let go after this look is found below where it was written.
    for (const InvoiceNumberSources& year : lock.years())
        for (const HeldNumber& h : held_numbers(year.invoicing_folder, &skipped_holds_))
            hold(invoice_number_value(h.number), HeldByWindow);
    for (const InvoiceNumberSources& year : lock.years()) readYear(year, !(year == lock.year()));
}

GivenInvoiceNumbers::GivenInvoiceNumbers(const InvoiceNumberSources& year) { readYear(year, false); }

qint64 GivenInvoiceNumbers::lowest() const {
    qint64 low = 0;
    for (auto it = held_.cbegin(); it != held_.cend(); ++it)
        if (low == 0 || it.key() < low) low = it.key();
    return low;
}

void GivenInvoiceNumbers::readYear(const InvoiceNumberSources& year, bool other) {
    const auto held = [&](qint64 number, unsigned holder) { hold(number, other && holder ? HeldByOtherYear : holder); };
    // Where this year's series goes on from: what its archive and its journals' rows of each series hold.
    const auto posted = [&](const QVariant& value, unsigned holder) {
        const qint64 number = posted_value(value);
        held(number, holder);
        if (!other && number >= 1 && (holder == HeldByIssued || holder == HeldByStock))
            noteHighest(holder, QString::number(number));
    };

    // Issued, whether or not it was archived or posted.
    for (const QString& number : recorded_issued_numbers(year.invoicing_folder)) {
        held(invoice_number_value(number), HeldByIssued);
        if (!other) noteHighest(HeldByIssued, number);
    }
    for (const QString& number : archived_invoice_numbers(year.invoicing_folder)) {
        held(invoice_number_value(number), HeldByIssued);
        if (!other) noteHighest(HeldByIssued, number);
    }

    if (table_there(year.invoicing_folder, provisional_journal_name)) {
        store::Database db(year.invoicing_folder);
        store::Query q = db.query(QStringLiteral("SELECT DISTINCT Cfa, Puvod FROM %1 WHERE Puvod IN (?, ?) AND Cfa >= 1")
                                      .arg(provisional_journal_name),
                                  {invoice_posting_origin, stock_invoice_origin});
        while (q.next()) posted(q.value(0), holder_by_origin(q.value(1).toString()));
    }

    if (table_there(year.stock_folder, stock::movements_table)) {
        store::Database db(year.stock_folder);
        store::Query q =
            db.query(QStringLiteral("SELECT DISTINCT cis_fa FROM %1 WHERE cis_fa >= 1").arg(stock::movements_table));
        while (q.next()) held(posted_value(q.value(0)), HeldByStock);
    }

    if (table_there(year.ledger_folder, ledger::journal_table_name)) {
        const QString control_path = ledger::ledger_control_path(year.ledger_folder);
        const std::optional<ledger::LedgerControlRecord> control =
            control_path.isEmpty() ? std::nullopt : std::optional(ledger::LedgerControlRecord::load(control_path));
        store::Database db(year.ledger_folder);
        const bool accounts = db.fieldInfo(ledger::journal_table_name, QStringLiteral("Su")).type != store::FieldType::None;
        store::Query q = db.query(QStringLiteral("SELECT DISTINCT Cfa, Puvod, %1 FROM %2 WHERE Cfa >= 1")
                                      .arg(accounts ? QStringLiteral("Su") : QStringLiteral("0"), ledger::journal_table_name));
        while (q.next()) {
            const unsigned holder = holder_by_origin(q.value(1).toString());
            // Whatever program or entry wrote it, an invoice on a customer's account is the firm's own.
            if (!holder && control && control->is_customer_account(q.value(2).toInt()))
                held(posted_value(q.value(0)), HeldByLedger);
            else
                posted(q.value(0), holder);
        }
    }
}

QString GivenInvoiceNumbers::firstFree(const QString& from, int count, int structure) const {
    QString first = from.trimmed().isEmpty() ? QStringLiteral("1") : from.trimmed();
    for (;;) {
        QString n = first;
        int in_row = 0;
        while (in_row < count && free(n)) {
            n = next_invoice_number(n, structure).left(12);
            ++in_row;
        }
        if (in_row == count) return first;
        first = next_invoice_number(n, structure).left(12);  // past the number held
    }
}

} // namespace morvel::invoicing
