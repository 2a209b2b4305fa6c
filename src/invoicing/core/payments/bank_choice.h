#pragma once
#include "invoicing/core/control/book_order_record.h"
#include "invoicing/core/payments/payment_order_lines.h"

#include <QDateTime>
#include <optional>

namespace morvel::invoicing {

// The outputs of the bank choice, one per page, numbered as the record keeps the last one.
enum class OrderOutput { Print = 1, Kb, Csob, CeskaSporitelna, Bank0600, Bank6800, Bank5500, Waldviertler };

// The record's account and folder of a file's bank (Waldviertler's for the printed order, which
// has its own fields).
BankFileSettings& bank_file_settings(BookOrderRecord& record, OrderOutput output);
const BankFileSettings& bank_file_settings(const BookOrderRecord& record, OrderOutput output);

// The bank choice's entries: the record's settings and those typed for this order only.
struct BankChoice {
    BookOrderRecord record;
    QString secret;         // Waldviertler's secret code part, from the keyring
    QString payment_date;   // DDMMYY
    QString due_date;       // printed order: d.m.yyyy
    QString place_and_date; // printed order: "V Praze dne ..."
    QString kb_first_item = QStringLiteral("1");
    QString csob_created;   // DDMM
    QString csob_daily_key; // the daily part of ČSOB's key, from the keyring
    bool csob_payee_text = false;
    QString firm_name;      // the firm's first name line, for bank 5500
};

// A refused entry: the message and the entry that gets the focus.
struct EntryFault {
    QString message;
    QString entry;
};

// The checks before an output, in the window's order; the entries are named by the fields of
// BankChoice ("payment_date", "account", "folder", "kb_branch", ...).
// ČSOB's day of creation is a day of `year_written`, the year its header carries.
std::optional<EntryFault> output_fault(OrderOutput output, const BankChoice& choice, int year_written);

// Writes the page's file whole (owner-only) and gives its path and the message with the order's
// total. Throws FileError when it cannot be written; nothing is left then.
struct WrittenOrderFile {
    QString path;
    QString message;
};
WrittenOrderFile write_order_file(OrderOutput output, const BankChoice& choice, const QList<OrderLine>& lines,
                                  const QDateTime& now);

// The date the payments are written back with, dd.mm.yyyy: the printed order's due date, or the
// files' payment date.
QString write_back_date(OrderOutput output, const BankChoice& choice);
// The bank and account line of the breakdown.
QString breakdown_bank_line(OrderOutput output, const BankChoice& choice);

// "Celková suma odeslaných plateb činí 1 234,50 Kč."
QString order_total_text(const QList<OrderLine>& lines);

} // namespace morvel::invoicing
