#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::invoicing {

// The series of the firm's invoices a number is taken for.
enum class InvoiceSeries { Issued, Stock };

// The numbers one window took and has not yet written or given back: a file of the invoicing
// folder that lists them, locked for as long as the window holds them. Made under the invoice
// lock; let go once the numbers are written or given back, and by the system when the program
// dies, so that the file alone tells a window still at work from one that is gone. Throws
// FileError when it cannot be made.
class NumberHold {
public:
    NumberHold(const QString& invoicing_folder, InvoiceSeries series, const QStringList& numbers);
    ~NumberHold();
    NumberHold(const NumberHold&) = delete;
    NumberHold& operator=(const NumberHold&) = delete;

private:
    QByteArray path_;
    int fd_ = -1;
};

struct HeldNumber {
    QString number;
    InvoiceSeries series;
};

// The numbers that windows still at work hold in `invoicing_folder`; what windows that are gone
// left there is removed. A hold that is no regular file or is far larger than any hold is never
// read: `skipped` then gets a message naming it. The caller holds the folder's invoice lock.
QList<HeldNumber> held_numbers(const QString& invoicing_folder, QStringList* skipped = nullptr);
// The warning of the holds `held_numbers` skipped.
QString skipped_holds_text(const QStringList& faults);

} // namespace morvel::invoicing
