#include "invoicing/core/control/stock_invoicing_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

#include <QFile>

namespace morvel::invoicing {

namespace {

constexpr int stock_invoice_text_offset = 92;
constexpr int stock_revenue_group_offset = 447;
constexpr int stock_revenue_account_offset = 471;

struct StockInvoicingText {
    int offset;
    int room;
    QString StockInvoicingRecord::* field;
};

constexpr StockInvoicingText stock_invoicing_texts[] = {
    {0, 12, &StockInvoicingRecord::next_number},
    {13, 8, &StockInvoicingRecord::kept},
    {22, 30, &StockInvoicingRecord::bank_name},
    {53, 20, &StockInvoicingRecord::account_number},
    {74, 4, &StockInvoicingRecord::bank_code},
    {79, 4, &StockInvoicingRecord::country_code},
    {84, 4, &StockInvoicingRecord::constant_symbol},
    {89, 2, &StockInvoicingRecord::due_days},
    {516, 14, &StockInvoicingRecord::other_groups_account},
    {531, 14, &StockInvoicingRecord::rounding_account},
    {546, 14, &StockInvoicingRecord::customer_account},
    {566, 1, &StockInvoicingRecord::drive},
};

struct StockInvoicingByte {
    int offset;
    std::uint8_t StockInvoicingRecord::* field;
};

constexpr StockInvoicingByte stock_invoicing_bytes[] = {
    {561, &StockInvoicingRecord::number_structure},
    {562, &StockInvoicingRecord::post_after_issue},
    {563, &StockInvoicingRecord::archive_after_issue},
    {564, &StockInvoicingRecord::total_rounding},
    {565, &StockInvoicingRecord::vat_document},
};

int invoice_text_offset(int line) { return stock_invoice_text_offset + 71 * line; }
int revenue_group_offset(int row, int end) { return stock_revenue_group_offset + 8 * row + 4 * end; }
int revenue_account_offset(int row) { return stock_revenue_account_offset + 15 * row; }

} // namespace

StockInvoicingRecord StockInvoicingRecord::defaults(const QString& drive) {
    StockInvoicingRecord record;
    record.drive = drive.left(1).toUpper();
    return record;
}

StockInvoicingRecord StockInvoicingRecord::from_bytes(const QByteArray& bytes) {
    const BinaryRecord r = BinaryRecord::from_bytes(bytes, size);
    StockInvoicingRecord record;
    for (const StockInvoicingText& t : stock_invoicing_texts) record.*t.field = r.string_at(t.offset, t.room);
    for (int line = 0; line < 5; ++line) record.invoice_texts[line] = r.string_at(invoice_text_offset(line), 70);
    for (int row = 0; row < 3; ++row) {
        record.revenue_rows[row].group_from = r.string_at(revenue_group_offset(row, 0), 3);
        record.revenue_rows[row].group_to = r.string_at(revenue_group_offset(row, 1), 3);
        record.revenue_rows[row].account = r.string_at(revenue_account_offset(row), 14);
    }
    for (const StockInvoicingByte& b : stock_invoicing_bytes) record.*b.field = r.uint8_at(b.offset);
    return record;
}

QByteArray StockInvoicingRecord::to_bytes() const {
    BinaryRecord r(size);
    for (const StockInvoicingText& t : stock_invoicing_texts) r.set_string(t.offset, t.room, this->*t.field);
    for (int line = 0; line < 5; ++line) r.set_string(invoice_text_offset(line), 70, invoice_texts[line]);
    for (int row = 0; row < 3; ++row) {
        r.set_string(revenue_group_offset(row, 0), 3, revenue_rows[row].group_from);
        r.set_string(revenue_group_offset(row, 1), 3, revenue_rows[row].group_to);
        r.set_string(revenue_account_offset(row), 14, revenue_rows[row].account);
    }
    for (const StockInvoicingByte& b : stock_invoicing_bytes) r.set_uint8(b.offset, this->*b.field);
    return r.bytes();
}

StockInvoicingRecord StockInvoicingRecord::load(const QString& path) {
    return from_bytes(ledger::read_control_file(path, size));
}

void StockInvoicingRecord::save(const QString& path) const { ledger::save_control_file(path, to_bytes()); }

QString stock_invoicing_record_path(const QString& invoicing_folder) {
    return resolve_path(invoicing_folder + QLatin1Char('/') + stock_invoicing_file_name);
}

StockInvoicingRecord load_or_create_stock_invoicing_record(const QString& invoicing_folder, const QString& drive) {
    const QString path = stock_invoicing_record_path(invoicing_folder);
    if (QFile::exists(path)) return StockInvoicingRecord::load(path);
    const StockInvoicingRecord record = StockInvoicingRecord::defaults(drive);
    record.save(path);
    return record;
}

} // namespace morvel::invoicing
