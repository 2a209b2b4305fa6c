#include "invoicing/core/received/carry_over.h"

#include "invoicing/core/control/book_order_record.h"
#include "invoicing/core/control/issued_invoice_record.h"
#include "invoicing/core/control/stock_invoicing_record.h"
#include "invoicing/core/firm/opened_invoicing_files.h"
#include "invoicing/core/numbering/invoice_series.h"
#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "ledger/core/year_end/next_year_files.h"
#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/save_file.h"
#include "platform/store/database.h"
#include "platform/store/table_backup.h"
#include "shared/core/dates.h"
#include "shared/core/year_end/next_year_carry.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace morvel::invoicing {

namespace {

using StepLine = std::function<void(const QString&)>;

// Tested file, the mask copied when the next year lacks it, and a code list's key.
constexpr std::initializer_list<CarriedFile> carried_files = {
    {"rid_fa_s.idx", "rid_fa_s.idx"},
    {"rid_fa_z.idx", "rid_fa_z.idx"},
    {"rid_urok.idx", "rid_urok.idx"},
    {"banka.db", "banka.*", "Kod_banky,Ucet", "účet"},
    {"odb_mist.db", "odb_mist.*", "Odberatel,Odb_misto", "odběrné místo"},
    {"FNesPol.db", "FNesPol.*"},
};

// The row as the next year gets it: numbers of the invoice with an empty one as 0, texts,
// dates and the block as they are, the posting and supplier only when set, slot amounts only
// when they hold something.
QVariantHash carried_values(const store::Record& row) {
    QVariantHash values;
    for (const char* name : {"Por_cislo", "Rok", "Cfa", "Fakturovano", "Kod_banky", "Konstantni", "Zbyva"})
        values.insert(QLatin1String(name), row.number(QLatin1String(name)));
    for (const char* name : {"Datum_doruceni", "Datum_splatnosti", "Za_co", "Adr1", "Adr2", "Adr3", "Adr4", "Ucet",
                             "Variabilni", "specificky", "blok"})
        values.insert(QLatin1String(name), row.value(QLatin1String(name)));
    for (const char* name : {"Dodavatel", "Mesic_zuctovani", "Ucetni_doklad", "SU", "AU", "st"})
        if (row.number(QLatin1String(name)) != 0) values.insert(QLatin1String(name), row.value(QLatin1String(name)));
    for (int k = 1; k <= payment_slots; ++k) {
        values.insert(slot_date_column(k), row.value(slot_date_column(k)));
        if (std::fabs(row.number(slot_amount_column(k))) > 0.001)
            values.insert(slot_amount_column(k), row.value(slot_amount_column(k)));
    }
    return values;
}

const QString carried_rows = QStringLiteral("ABS(Zbyva) > 0.001");

void carry_book(store::Database& from, NextYearCarry& to, int book) {
    const QString table = ledger::book_table_name(book);
    to.buildTable(ledger::received_invoice_book_def(book), [&](store::Database& next) {
        store::Query q =
            from.query(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(table, carried_rows, book_row_order));
        while (q.next()) next.insert(table, carried_values(q.record()));
    });
}

// A book this year that leaves nothing to pay, which the next year already holds whole (and, as
// the caller found, empty).
bool nothing_to_carry(store::Database& from, const QString& next_invoicing, int book) {
    const QString table = ledger::book_table_name(book);
    const QString held = find_entry(next_invoicing, table + QStringLiteral(".db"));
    return !held.isEmpty() && store::holds_whole_table(held) &&
           from.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, carried_rows)).toInt() == 0;
}

// The book and payment-order record goes into the next year without its secret, which the next
// year's firm gets in the keyring. One the next year holds is its own, and so is its secret.
void carry_book_order_record(const CarryOverRequest& r, const QString& next_invoicing, NextYearCarry& to,
                             SecretStore& secrets, const StepLine& step) {
    const QString source = find_entry(r.invoicing_folder, book_order_file_name);
    if (source.isEmpty()) return;
    if (to.heldFile(book_order_file_name)) {
        if (!is_carried_book_order_record(regular_file_bytes(source), regular_file_bytes(find_entry(next_invoicing, book_order_file_name))))
            to.keepFile(book_order_file_name, step);
        return;
    }
    to.writeFile(book_order_file_name, next_year_book_order_record(r.invoicing_folder, r.firm, next_invoicing,
                                                                   next_year_firm(r.firm), secrets));
}

// The next year goes on with this year's series when it got this year's records (now, or by an
// earlier run), or when the years already stand as one series: either records the join, even
// damaged, or their numbers meet. Both years then give numbers from one series, each skipping
// the other's. The next year's record of it goes into the change; true when they are joined.
bool mark_series_carried(const CarryOverRequest& r, const QString& next_invoicing, const CopiedFiles& copied,
                         NextYearCarry& to) {
    bool join = false;
    for (const QString& record : {issued_invoice_file_name, stock_invoicing_file_name}) {
        const bool now = copied.copied.contains(record, Qt::CaseInsensitive);
        const QString here = find_entry(r.invoicing_folder, record), there = find_entry(next_invoicing, record);
        join = join || now || (!here.isEmpty() && !there.isEmpty() && regular_file_bytes(here) == regular_file_bytes(there));
    }
    if (!join) {
        try {
            join = series_join({r.invoicing_folder, {}, {}}, {next_invoicing, {}, {}}).join != SeriesJoin::Apart;
        } catch (const FileError&) {
            join = true;  // a year that cannot be read is never left apart
        }
    }
    if (join && !series_carried_from(next_invoicing, r.firm))
        to.writeFile(carried_series_file_name, carried_series_contents(r.firm));
    return join;
}

// This year's side of the join, written once the next year's is in place: a run cut short
// between the two leaves the join as the next year records it.
void mark_series_continued(const CarryOverRequest& r) {
    const QString next_firm = next_year_firm(r.firm);
    const QString path = resolve_path(QDir(r.invoicing_folder).filePath(continued_series_file_name));
    const QByteArray contents = carried_series_contents(next_firm);
    const RegularFileRead held = read_regular_file(path, 4096);
    if (held.read() && held.bytes == contents) return;
    SaveFile file(path);
    if (!open_private_for_writing(file) || file.write(contents) != contents.size() || !file.commit())
        throw FileError(QStringLiteral("Záznam o společné řadě čísel faktur %1 nelze zapsat.").arg(QDir::toNativeSeparators(path)));
}

// From which number each series of invoices goes on in the next year, as its record there holds it.
void log_series(const CarryOverRequest& r, const QString& next_invoicing, const StepLine& step) {
    if (series_carried_from(next_invoicing, r.firm))
        step(QStringLiteral("Čísla faktur mají oba roky v jedné řadě: číslo vydané v jednom roce druhý rok už nedá."));
    try {
        const QString issued = issued_invoice_record_path(next_invoicing);
        if (QFileInfo::exists(issued))
            step(QStringLiteral("Vydané faktury pokračují v novém roce číslem %1.").arg(IssuedInvoiceRecord::load(issued).next_number));
        const QString stock = stock_invoicing_record_path(next_invoicing);
        if (QFileInfo::exists(stock))
            step(QStringLiteral("Skladová fakturace pokračuje v novém roce číslem %1.")
                     .arg(StockInvoicingRecord::load(stock).next_number));
    } catch (const FileError& error) {
        step(error.message());
    }
}

} // namespace

QString next_year_folder(const CarryOverRequest& r) { return QDir(r.data_root).filePath(next_year_firm(r.firm)); }

QString CarryOverResult::message() const {
    if (ledger_missing) return QStringLiteral("Složka neobsahuje účetnictví");
    return end;
}

CarryOverResult carry_over_invoicing(const CarryOverRequest& r, SecretStore& secrets, const StepLine& shown) {
    CarryOverResult result;
    const QString next_firm_folder = next_year_folder(r);
    if (!ledger::next_year_ledger_made(next_firm_folder)) {
        result.ledger_missing = true;
        return result;
    }
    const StepLine step = [&](const QString& line) {
        if (!line.isEmpty()) result.end = line;
        if (shown) shown(line);
    };
    const QString next_invoicing = ledger::next_year_module_folder(next_firm_folder, QStringLiteral("Vuradur"));
    NextYearCarry to(next_invoicing, opened_invoicing_content(next_invoicing));
    store::Database from(r.invoicing_folder);
    for (int book : existing_books(from)) {
        const QString table = ledger::book_table_name(book);
        if (const int held = to.heldRows(table)) {
            to.keepTable(QStringLiteral("Kniha faktur %1").arg(book), held, step);
            continue;
        }
        if (nothing_to_carry(from, next_invoicing, book)) continue;
        step(QStringLiteral("Převádím knihu faktur %1...").arg(book));
        carry_book(from, to, book);
        result.books << book;
    }
    step(QStringLiteral("Kopíruji ostatní soubory...."));
    carry_book_order_record(r, next_invoicing, to, secrets, step);
    const CopiedFiles copied = to.copyFiles(r.invoicing_folder, carried_files, step);
    result.copy_failed = !copied.failed.isEmpty();
    if (result.copy_failed) {
        result.books.clear();
    } else {
        const bool joined = mark_series_carried(r, next_invoicing, copied, to);
        to.commit();
        if (joined) mark_series_continued(r);
        log_series(r, next_invoicing, step);
    }
    to.logEnd(result.copy_failed, step);
    return result;
}

} // namespace morvel::invoicing
