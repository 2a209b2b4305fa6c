#include "invoicing/core/control/invoice_numbers.h"

#include "platform/file_error.h"
#include "platform/store/database.h"
#include "shared/core/interrupted_changes.h"
#include "shared/core/user_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::invoicing {

namespace {

QString digits_of(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// The serial part before the year, increased by one, written without leading zeros.
QString increased(const QString& serial) { return QString::number(serial.toULongLong() + 1); }

// As long as a write waits for its folder's lock: 20 tries of 10 s.
constexpr int kInvoiceLockPatienceMs = 200'000;

// "ve složce Vuradur firmy DEMO26"
QString folder_text(const QString& invoicing_folder) {
    const QFileInfo folder(QDir::cleanPath(QDir(invoicing_folder).absolutePath()));
    return QStringLiteral("ve složce %1 firmy %2").arg(folder.fileName(), QFileInfo(folder.absolutePath()).fileName());
}

} // namespace

InvoiceNumberLock::InvoiceNumberLock(const QString& invoicing_folder) : lock_(invoicing_folder, invoice_lock_folder_name) {
    const QString where = folder_text(invoicing_folder);
    bool shown = false, stopped = false;
    int waited = 0;
    const bool taken = lock_.acquire(kInvoiceLockPatienceMs, [&](const store::ChangeHolder& holder, int waited_ms) {
        waited = waited_ms;
        shown = true;
        stopped = !show_wait(QStringLiteral("Čekám, až %1 dokončí vydání čísel faktur %2. Potom budu pokračovat.\n"
                                            "Čekám %3 z nejvýše %4.")
                                 .arg(change_holder_text(holder), where, wait_duration_text(waited_ms),
                                      wait_duration_text(kInvoiceLockPatienceMs)),
                             waited_ms, kInvoiceLockPatienceMs);
        return !stopped;
    });
    if (shown) hide_wait();
    if (taken) return;
    QString who = change_holder_text(lock_.holder());
    who[0] = who[0].toUpper();
    const QString wait = stopped ? QStringLiteral("Čekání jste ukončili po %1.").arg(wait_duration_text(waited))
                                 : QStringLiteral("Čekal jsem %1.").arg(wait_duration_text(kInvoiceLockPatienceMs));
    throw FileError(QStringLiteral("%1 právě vydává čísla faktur %2. %3 Číslo faktury nebylo vydáno; akci opakujte, "
                                   "až ten program skončí.")
                        .arg(who, where, wait));
}

QString next_invoice_number(const QString& number, int structure) {
    const QString trimmed = number.trimmed();
    if (structure == 2 || structure == 3) {
        const int year_digits = structure == 2 ? 2 : 4;
        const QString padded = trimmed.rightJustified(12, QLatin1Char('0'));
        return increased(padded.left(12 - year_digits)) + padded.mid(12 - year_digits, year_digits);
    }
    return increased(trimmed);
}

bool number_is_higher(const QString& a, const QString& b) {
    const QString x = digits_of(a), y = digits_of(b);
    return x.size() != y.size() ? x.size() > y.size() : x > y;
}

QString higher_number(const QString& a, const QString& b) {
    if (a.trimmed().isEmpty()) return b.trimmed();
    if (b.trimmed().isEmpty()) return a.trimmed();
    return number_is_higher(b, a) ? b.trimmed() : a.trimmed();
}

IssuedInvoiceRecord load_or_create_issued_invoice_record(const QString& invoicing_folder, const QString& drive) {
    const InvoiceNumberLock lock(invoicing_folder);
    const QString path = issued_invoice_record_path(invoicing_folder);
    if (QFileInfo::exists(path)) return IssuedInvoiceRecord::load(path);
    const IssuedInvoiceRecord record = IssuedInvoiceRecord::defaults(drive);
    record.save(path);
    return record;
}

IssuedInvoiceRecord save_issued_invoice_record(const QString& invoicing_folder, IssuedInvoiceRecord record) {
    const InvoiceNumberLock lock(invoicing_folder);
    const QString path = issued_invoice_record_path(invoicing_folder);
    if (QFileInfo::exists(path)) {
        const IssuedInvoiceRecord on_disk = IssuedInvoiceRecord::load(path);
        if (number_is_higher(on_disk.next_number, record.next_number)) record.next_number = on_disk.next_number;
    }
    record.save(path);
    return record;
}

} // namespace morvel::invoicing
