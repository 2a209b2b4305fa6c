#pragma once
#include "payroll/core/control/bank_record.h"
#include "payroll/core/payments/payment_order_items.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"
#include "shared/core/bank_files/bank_order_print.h"
#include "shared/core/bank_files/payment_order_line.h"

#include <QDateTime>
#include <QHash>
#include <optional>

namespace morvel::payroll {

// The outputs of the payment window, one per page in the order of its pages.
enum class PaymentOutput { Print, Kb, Csob, CeskaSporitelna, Bank0600, Bank6800, Bank5500, Waldviertler, Diskette, Book };
inline constexpr int payment_output_count = 10;

// The page byte of the bank record: pages 1-9, the book 21.
std::uint8_t page_byte_of(PaymentOutput output);
PaymentOutput output_of_page_byte(std::uint8_t byte);

// What the pages hold: the bank record's texts by their names (bank_text_fields) and the entries
// of this order only: "splatnost" (d.m.yyyy), "v_dne", "zaplaceno" (DDMMYY), "kb_poradove_cislo",
// "csob_datum_vytvoreni" (DDMM), "disketa_poradove_cislo", "disketa_datum_vytvoreni" and
// "disketa_zaplaceno" (DDMMYY); "firma" is the firm's first name line.
using PaymentEntries = QHash<QString, QString>;

// The record's texts as the pages' entries, the key parts from the keyring, the folders in full
// as the firm keeps them (bank_folders.h).
PaymentEntries payment_entries_of(const QString& payroll_folder, const QString& firm, SecretStore& secrets);
// Gives the next year's firm the folders of the bank files as this firm keeps them (the record's
// fields go with rid_bank.idx). Throws FileError.
void carry_payment_folders(const QString& payroll_folder, const QString& next_payroll_folder);
// Keeps the record's texts from the entries (each cut to its room, a folder whole in the firm's
// settings, relative to the firm when inside it) and the page last used; the
// payees stay as they were and the key parts go to the keyring. False when no keyring took them:
// they are then kept in `secrets` for the run only.
bool save_payment_entries(const QString& payroll_folder, const QString& firm, const PaymentEntries& entries,
                          PaymentOutput page, SecretStore& secrets);

// A refused entry: the message and the entry that gets the focus.
struct PaymentEntryFault {
    QString message;
    QString entry;
};

// The first entry the output cannot go without, in the order of the page; `year_written` is the
// year the file is written, whose day ČSOB's creation date (DDMM) must be.
std::optional<PaymentEntryFault> payment_output_fault(PaymentOutput output, const PaymentEntries& entries,
                                                      int year_written);

// The savings bank's diskette carries deductions of "*DIS*" columns only: "Zpracování nelze
// provést, protože:" with a line for each chosen item it cannot carry; empty when it can.
QString diskette_refusal(const std::vector<PaymentOrderItem>& items);

// What the printed order's form shows beside the payments.
bank_files::PrintedOrderHeader printed_order_header(const PaymentEntries& entries);

// Writes the file of a bank page (Kb to Waldviertler) whole, under a temporary name in the page's
// folder renamed when complete, and gives its path and the page's confirmation with the total.
// `month` and `year` are the month paid. Throws FileError (a value the file cannot carry, or the
// folder refusing it); nothing is left then.
struct WrittenPaymentFile {
    QString path;
    QString message;
};
WrittenPaymentFile write_payment_file(PaymentOutput output, const PaymentEntries& entries,
                                      const QList<bank_files::PaymentOrderLine>& lines, int month, int year,
                                      const QDateTime& now);

// The savings bank's diskette of the collecting account's items and its cover sheet
// "pruvodka.txt", both in the page's folder and each written whole; the message is said once both
// are in place. `cover` gets the cover sheet's lines for the print.
WrittenPaymentFile write_savings_bank_diskette(const PaymentEntries& entries,
                                               const QList<bank_files::PaymentOrderLine>& items, QStringList* cover);

// The printed cover sheet of the medium, its lines (dataset "radky", field "text") in a fixed font.
report::Report savings_bank_cover_report();
report::DataSources savings_bank_cover_sources(const QStringList& cover);

// The breakdown's bank line for the page it is printed from ("ČSOB  -  " + the account paid from)
// and the date its title names: the due date of the print, the diskette's or the files' payment date.
QString breakdown_bank_line(PaymentOutput page, const PaymentEntries& entries);
QString breakdown_due_date(PaymentOutput page, const PaymentEntries& entries);

// "Celková suma odeslaných plateb činí 1 234,50 Kč."
QString payments_total_text(const QList<bank_files::PaymentOrderLine>& lines);

} // namespace morvel::payroll
