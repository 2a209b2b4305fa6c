#include "invoicing/core/received/carry_over.h"

#include "invoicing/core/control/book_order_record.h"
#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "ledger/core/work_table.h"
#include "ledger/core/year_end/next_year_files.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/work_files.h"

#include <QDir>
#include <cmath>

namespace morvel::invoicing {

namespace {

// Tested file, and the mask copied when the next year lacks it.
struct CarriedFile {
    const char* tested;
    const char* copied;
};
constexpr CarriedFile carried_files[] = {
    {"rid_fa_s.idx", "rid_fa_s.idx"}, {"rid_fa_z.idx", "rid_fa_z.idx"}, {"rid_urok.idx", "rid_urok.idx"},
    {"banka.db", "banka.*"},          {"odb_mist.db", "odb_mist.*"},    {"FNesPol.db", "FNesPol.*"},
};

bool holds(const QString& folder, const QString& name) { return !find_entry(folder, name).isEmpty(); }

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

void carry_book(store::Database& from, store::Database& to, int book) {
    const QString table = ledger::book_table_name(book);
    ledger::WorkTable building(to, ledger::received_invoice_book_def(book), QStringLiteral("K"));
    to.transaction(
        [&] {
            store::Query q = from.query(
                QStringLiteral("SELECT * FROM %1 WHERE ABS(Zbyva) > 0.001 ORDER BY %2").arg(table, book_row_order));
            while (q.next()) to.insert(building.name(), carried_values(q.record()));
        },
        {building.name()});
    to.renameTable(building.name(), table);
}

} // namespace

QString next_year_folder(const CarryOverRequest& r) { return QDir(r.data_root).filePath(next_year_firm(r.firm)); }

QString CarryOverResult::message() const {
    if (ledger_missing) return QStringLiteral("Složka neobsahuje účetnictví");
    return copy_failed ? QStringLiteral("POZOR: KOPÍROVÁNÍ BYLO PŘERUŠENO.") : QStringLiteral("PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.");
}

CarryOverResult carry_over_invoicing(const CarryOverRequest& r, SecretStore& secrets) {
    CarryOverResult result;
    const QString next_firm_folder = next_year_folder(r);
    const QString next_ledger = find_entry(next_firm_folder, QStringLiteral("Ucet"));
    if (next_ledger.isEmpty() || !holds(next_ledger, QStringLiteral("Setup.db"))) {
        result.ledger_missing = true;
        return result;
    }
    QString next_invoicing = find_entry(next_firm_folder, QStringLiteral("Vuradur"));
    if (next_invoicing.isEmpty()) {
        next_invoicing = QDir(next_firm_folder).filePath(QStringLiteral("Vuradur"));
        if (!make_private_folder(next_invoicing))
            throw FileError(QStringLiteral("Nelze založit složku %1.").arg(next_invoicing));
    }
    const FirmInUse next_year_in_use(next_firm_folder);  // its work tables are this run's
    store::Database from(r.invoicing_folder);
    store::Database to(next_invoicing);
    for (int book : existing_books(from)) {
        if (to.tableExists(ledger::book_table_name(book))) continue;
        carry_book(from, to, book);
        result.books << book;
    }
    if (holds(r.invoicing_folder, book_order_file_name) && !holds(next_invoicing, book_order_file_name)) {
        try {
            carry_book_order_record(r.invoicing_folder, r.firm, next_invoicing, next_year_firm(r.firm), secrets);
        } catch (const FileError&) {
            result.copy_failed = true;
        }
    }
    QStringList masks;
    for (const CarriedFile& f : carried_files)
        if (holds(r.invoicing_folder, QString::fromLatin1(f.tested)) && !holds(next_invoicing, QString::fromLatin1(f.tested)))
            masks << QString::fromLatin1(f.copied);
    if (!masks.isEmpty() && !ledger::copy_carried_files(r.invoicing_folder, masks, next_invoicing)) result.copy_failed = true;
    return result;
}

} // namespace morvel::invoicing
