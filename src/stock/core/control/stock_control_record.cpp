/*
 * Maps the stock control record to and from its fixed 108-byte layout, and loads, creates and
 * saves the file that holds it. Loading passes the file's bytes to from_bytes, and saving passes
 * the result of to_bytes to the ledger's control file routines. Both directions use the same
 * literal offsets, so a field moved in one must move in the other, or existing files would be read
 * wrongly.
 */
#include "stock/core/control/stock_control_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

#include <QFileInfo>

namespace morvel::stock {

namespace {

constexpr int labels_offset = 26;
// Each label slot takes one byte more than its text room, 16 in all. The four slots fill bytes 26
// to 89 (label 3 starts at 26 + 3 * 16 = 74), and the flags follow directly at 90.
constexpr int label_bytes = StockControlRecord::label_room + 1;

CodeRange range_at(const BinaryRecord& r, int offset) { return {r.int16_at(offset), r.int16_at(offset + 2)}; }

// Counterpart of range_at: the lower bound comes first and the upper bound two bytes later, so a
// range takes four bytes.
void put_range(BinaryRecord& r, int offset, const CodeRange& range) {
    r.set_int16(offset, range.from);
    r.set_int16(offset + 2, range.to);
}

} // namespace

StockControlRecord StockControlRecord::defaults(const QString& install_root) {
    StockControlRecord c;
    for (int n = 0; n < 4; ++n) c.indication_labels[n] = QStringLiteral("%1. nezadáno").arg(n + 1);
    // A root of "c:/data" gives "C"; an empty root leaves the drive empty.
    c.ledger_drive = install_root.left(1).toUpper();
    return c;
}

StockControlRecord StockControlRecord::from_bytes(const QByteArray& bytes) {
    const BinaryRecord r = BinaryRecord::from_bytes(bytes, size);
    StockControlRecord c;
    c.issue_from = r.int16_at(0);
    c.undelivered = range_at(r, 2);
    c.activity_required = {range_at(r, 6), range_at(r, 10)};
    c.invoiced_codes = range_at(r, 14);
    c.invoiced_groups = {range_at(r, 18), range_at(r, 22)};
    for (int n = 0; n < 4; ++n) {
        c.indication_labels[n] = r.string_at(labels_offset + n * label_bytes, label_room);
        c.indication_required[n] = r.bool_at(90 + n);
    }
    c.transfer_plus = r.int16_at(94);
    c.transfer_minus = r.int16_at(96);
    c.asset_accounts_by_centre = r.int16_at(98);
    c.cost_accounts_by_centre = r.int16_at(100);
    c.negative_stock = r.int16_at(102);
    c.posted_indication = r.int16_at(104);
    c.ledger_drive = r.string_at(106, 1);
    return c;
}

QByteArray StockControlRecord::to_bytes() const {
    BinaryRecord r(size);
    r.set_int16(0, issue_from);
    put_range(r, 2, undelivered);
    put_range(r, 6, activity_required[0]);
    put_range(r, 10, activity_required[1]);
    put_range(r, 14, invoiced_codes);
    put_range(r, 18, invoiced_groups[0]);
    put_range(r, 22, invoiced_groups[1]);
    for (int n = 0; n < 4; ++n) {
        r.set_string(labels_offset + n * label_bytes, label_room, indication_labels[n]);
        r.set_bool(90 + n, indication_required[n]);
    }
    r.set_int16(94, transfer_plus);
    r.set_int16(96, transfer_minus);
    r.set_int16(98, asset_accounts_by_centre);
    r.set_int16(100, cost_accounts_by_centre);
    r.set_int16(102, negative_stock);
    r.set_int16(104, posted_indication);
    r.set_string(106, 1, ledger_drive);
    return r.bytes();
}

StockControlRecord StockControlRecord::load(const QString& path) {
    return from_bytes(ledger::read_control_file(path, size));
}

StockControlRecord StockControlRecord::load_or_create(const QString& path, const QString& install_root) {
    // An existing file is loaded even if that fails: the error reaches the caller, and defaults
    // never overwrite a file that is there but unreadable.
    if (QFileInfo::exists(resolve_path(path))) return load(path);
    const StockControlRecord record = defaults(install_root);
    // The save comes before the return, so a caller gets the defaults only once they are on disk.
    record.save(path);
    return record;
}

void StockControlRecord::save(const QString& path) const { ledger::save_control_file(path, to_bytes()); }

QString stock_control_path(const QString& stock_folder) {
    // Using the spelling found in the folder makes a later save replace that file, instead of
    // adding a second one beside it where letter case matters.
    const QString found = find_entry(stock_folder, stock_control_file_name);
    return found.isEmpty() ? stock_folder + QLatin1Char('/') + stock_control_file_name : found;
}

} // namespace morvel::stock
