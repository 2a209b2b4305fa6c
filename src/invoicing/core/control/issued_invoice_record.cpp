#include "invoicing/core/control/issued_invoice_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

namespace morvel::invoicing {

namespace {

constexpr int template_offset = 473;
constexpr int constant_text_offset = 118;
constexpr int constant_text_room = 70;

struct TextField {
    int offset;
    int room;
    QString IssuedInvoiceRecord::* field;
};

constexpr TextField text_fields[] = {
    {0, 12, &IssuedInvoiceRecord::next_number},
    {13, 8, &IssuedInvoiceRecord::document_number},
    {22, 30, &IssuedInvoiceRecord::bank_name},
    {53, 20, &IssuedInvoiceRecord::account_number},
    {74, 4, &IssuedInvoiceRecord::bank_code},
    {79, 4, &IssuedInvoiceRecord::country_code},
    {84, 4, &IssuedInvoiceRecord::constant_symbol},
    {89, 4, &IssuedInvoiceRecord::currency},
    {94, 2, &IssuedInvoiceRecord::due_days},
    {97, 20, &IssuedInvoiceRecord::payment_method},
    {672, 2, &IssuedInvoiceRecord::movement_type},
    {675, 1, &IssuedInvoiceRecord::drive},
};

struct ByteField {
    int offset;
    std::uint8_t IssuedInvoiceRecord::* field;
};

constexpr ByteField byte_fields[] = {
    {665, &IssuedInvoiceRecord::invoice_kind},
    {666, &IssuedInvoiceRecord::number_structure},
    {667, &IssuedInvoiceRecord::post_after_issue},
    {668, &IssuedInvoiceRecord::archive_after_issue},
    {669, &IssuedInvoiceRecord::line_texts_after_print},
    {670, &IssuedInvoiceRecord::revenue_posting},
    {671, &IssuedInvoiceRecord::total_rounding},
};

int template_entry_offset(int row, int entry) { return template_offset + 32 * row + 4 * entry; }

} // namespace

IssuedInvoiceRecord IssuedInvoiceRecord::defaults(const QString& drive) {
    IssuedInvoiceRecord record;
    record.drive = drive.left(1).toUpper();
    return record;
}

IssuedInvoiceRecord IssuedInvoiceRecord::from_bytes(const QByteArray& bytes) {
    const BinaryRecord r = BinaryRecord::from_bytes(bytes, size);
    IssuedInvoiceRecord record;
    for (const TextField& f : text_fields) record.*f.field = r.string_at(f.offset, f.room);
    for (int i = 0; i < 5; ++i)
        record.constant_texts[i] = r.string_at(constant_text_offset + 71 * i, constant_text_room);
    for (int row = 0; row < 6; ++row)
        for (int entry = 0; entry < 8; ++entry)
            record.posting_template[row][entry] = r.string_at(template_entry_offset(row, entry), 3);
    for (const ByteField& f : byte_fields) record.*f.field = r.uint8_at(f.offset);
    return record;
}

QByteArray IssuedInvoiceRecord::to_bytes() const {
    BinaryRecord r(size);
    for (const TextField& f : text_fields) r.set_string(f.offset, f.room, this->*f.field);
    for (int i = 0; i < 5; ++i) r.set_string(constant_text_offset + 71 * i, constant_text_room, constant_texts[i]);
    for (int row = 0; row < 6; ++row)
        for (int entry = 0; entry < 8; ++entry)
            r.set_string(template_entry_offset(row, entry), 3, posting_template[row][entry]);
    for (const ByteField& f : byte_fields) r.set_uint8(f.offset, this->*f.field);
    return r.bytes();
}

IssuedInvoiceRecord IssuedInvoiceRecord::load(const QString& path) {
    return from_bytes(ledger::read_control_file(path, size));
}

void IssuedInvoiceRecord::save(const QString& path) const { ledger::save_control_file(path, to_bytes()); }

QString issued_invoice_record_path(const QString& invoicing_folder) {
    return resolve_path(invoicing_folder + QLatin1Char('/') + issued_invoice_file_name);
}

} // namespace morvel::invoicing
