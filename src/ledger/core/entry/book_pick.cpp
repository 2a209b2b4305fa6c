/*
 * Carries a received invoice from a book table into the journal entry and later marks it there.
 * book_rows lists the candidates, pick_book_row copies the chosen one into the document in memory,
 * and mark_book_row_posted writes to the book once the document exists. The caller keeps the book
 * number and row id between the last two steps, in a PickedBookRow.
 */
#include "ledger/core/entry/book_pick.h"

#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

// Same order as book_order_names, because BookFilter::order indexes both. The closing Pocitadlo
// gives rows with equal values a fixed order.
const char* const order_clauses[] = {"Rok, Por_cislo, Pocitadlo", "Cfa, Pocitadlo",       "Fakturovano, Pocitadlo",
                                     "Zbyva, Pocitadlo",          "Datum_splatnosti, Pocitadlo",
                                     "Dodavatel, Pocitadlo",      "Ucet, Pocitadlo"};

// The first line among 1..29 with all its columns blank; line 30 when none is.
int free_line(const PostingGrid& grid) {
    for (int line = 1; line < entry_lines; ++line) {
        bool blank = true;
        for (int c = col_amount; c <= entry_columns && blank; ++c)
            blank = grid.at(line, c).trimmed().isEmpty();
        if (blank) return line;
    }
    return entry_lines;
}

} // namespace

QStringList book_order_names() {
    return {QStringLiteral("Pořadové číslo"),     QStringLiteral("Číslo faktury"), QStringLiteral("Fakturovaná částka"),
            QStringLiteral("Zbývá hradit"),       QStringLiteral("Splatnost"),     QStringLiteral("Číslo dodavatele"),
            QStringLiteral("Bankovní účet")};
}

QList<store::Record> book_rows(const QString& invoicing_folder, int book, const BookFilter& f, int year) {
    store::Database db(invoicing_folder);
    const QString table = book_table_name(book); // refuses a number outside 1-9
    if (!db.tableExists(table)) return {};
    QStringList conditions;
    QVariantList params;
    // A month of NULL and a month of 0 both mean not posted. With All neither condition is added.
    if (f.shown == BookFilter::NotPosted) conditions << QStringLiteral("(Mesic_zuctovani IS NULL OR Mesic_zuctovani = 0)");
    if (f.shown == BookFilter::Posted) conditions << QStringLiteral("Mesic_zuctovani > 0");
    // Each condition and its values are appended together, since the placeholders are bound by
    // position. This one takes two values, number then year.
    if (!f.order_number.trimmed().isEmpty()) {
        conditions << QStringLiteral("Por_cislo = ? AND Rok = ?");
        params << f.order_number.trimmed().toLongLong() << year;
    }
    if (!f.invoice.trimmed().isEmpty()) {
        conditions << QStringLiteral("Cfa = ?");
        params << f.invoice.trimmed().toDouble();
    }
    if (!f.amount.trimmed().isEmpty()) {
        conditions << QStringLiteral("Fakturovano = ?");
        params << str_to_float_or_zero(f.amount.trimmed());
    }
    if (!f.supplier.trimmed().isEmpty()) {
        conditions << QStringLiteral("Dodavatel = ?");
        params << f.supplier.trimmed().toLongLong();
    }
    const int n = int(std::size(order_clauses));
    QString sql = QStringLiteral("SELECT * FROM %1").arg(table);
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // The clause becomes part of the SQL text, so it comes only from the fixed list; an index
    // outside it falls back to the first order.
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(order_clauses[f.order >= 0 && f.order < n ? f.order : 0]);
    return db.query(sql, params).all();
}

// Changes only the document in memory. Partner, address, bank and dates are filled for every kind;
// kinds other than General and Received get nothing more.
void pick_book_row(EntryDocument& doc, const store::Record& row, bool actual_number, int supplier_account,
                   const std::function<QString(int)>& partner_dic) {
    const int supplier = row.integer(QStringLiteral("Dodavatel"));
    if (supplier < 1) {
        doc.open_items.partner.clear();
    } else {
        doc.open_items.partner = QString::number(supplier);
        // The lookup may be an empty function; the DIČ in the document then stays as it was.
        if (partner_dic) doc.vat.dic = partner_dic(supplier);
    }
    for (int i = 0; i < 4; ++i)
        doc.open_items.address[i] = row.text(QStringLiteral("Adr%1").arg(i + 1));
    const int code = row.integer(QStringLiteral("Kod_banky"));
    doc.vat.bank = row.text(QStringLiteral("Ucet")) + (code > 0 ? QStringLiteral("/") + QString::number(code) : QString());
    doc.open_items.issue_date = row.date(QStringLiteral("Datum_doruceni"));
    doc.open_items.due_date = row.date(QStringLiteral("Datum_splatnosti"));
    // Cfa is read as a floating-point number and therefore printed with no decimals; Por_cislo is
    // an integer.
    const QString invoice = actual_number ? fixed_decimal_text(row.number(QStringLiteral("Cfa")), 0)
                                          : QString::number(row.integer(QStringLiteral("Por_cislo")));
    const double amount = row.number(QStringLiteral("Fakturovano"));
    const QString account = QString::number(supplier_account);
    if (doc.kind == DocumentKind::General) {
        // Amount, credit account, text and invoice number all go on one line. The debit account is
        // not filled in here.
        const int line = free_line(doc.grid);
        doc.grid.at(line, col_amount) = number_cell_text(amount);
        doc.grid.at(line, col_dal_su) = account;
        doc.grid.at(line, col_text) = row.text(QStringLiteral("Adr1"));
        doc.grid.at(line, col_invoice) = invoice;
    } else if (doc.kind == DocumentKind::Received) {
        doc.invoice.invoice_number = invoice;
        doc.invoice.final_amount = number_cell_text(amount);
        doc.invoice.partner_su = account;
    }
}

bool mark_book_row_posted(const QString& invoicing_folder, const PickedBookRow& picked, int month, int document) {
    // Checked before book_table_name, which refuses numbers outside 1-9, so a missing pick ends
    // quietly with false.
    if (!picked.any() || !is_book_number(picked.book)) return false;
    store::Database db(invoicing_folder);
    const QString table = book_table_name(picked.book);
    if (!db.tableExists(table)) return false;
    // Declared outside the transaction so that the row count survives it; 0 means that no row has
    // this id any more.
    int changed = 0;
    db.transaction(
        [&] {
            changed = db.exec(QStringLiteral("UPDATE %1 SET Mesic_zuctovani = ?, Ucetni_doklad = ? WHERE Pocitadlo = ?")
                                  .arg(table),
                              {month, document, picked.id});
        },
        {table});
    return changed > 0;
}

} // namespace morvel::ledger
