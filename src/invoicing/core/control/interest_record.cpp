#include "invoicing/core/control/interest_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

#include <QFile>

namespace morvel::invoicing {

namespace {

constexpr int interest_percent_offset = 0;
constexpr int interest_crowns_offset = 12;
constexpr int interest_postage_offset = 24;
constexpr int interest_opening_offset = 99;
constexpr int interest_closing_offset = 454;

struct InterestText {
    int offset;
    int room;
    QString InterestRecord::* field;
};

constexpr InterestText interest_texts[] = {
    {32, 30, &InterestRecord::bank_name},
    {63, 20, &InterestRecord::account_number},
    {84, 4, &InterestRecord::bank_code},
    {89, 4, &InterestRecord::constant_symbol},
    {94, 2, &InterestRecord::due_days},
};

int interest_line_offset(int first, int line) { return first + 71 * line; }

// Writes `value` unless the bytes already there read as it, which keeps an unchanged rate's
// precision beyond a double.
void set_extended_unless_same(BinaryRecord& r, int offset, double value) {
    if (r.extended_at(offset) != value) r.set_extended(offset, value);
}

} // namespace

InterestRecord InterestRecord::from_bytes(const QByteArray& bytes) {
    const BinaryRecord r = BinaryRecord::from_bytes(bytes, size);
    InterestRecord record;
    record.daily_rate_percent = r.extended_at(interest_percent_offset);
    record.daily_rate_crowns = r.extended_at(interest_crowns_offset);
    record.postage = r.double_at(interest_postage_offset);
    for (const InterestText& t : interest_texts) record.*t.field = r.string_at(t.offset, t.room);
    record.number_structure = r.uint8_at(97);
    record.total_rounding = r.uint8_at(98);
    for (int line = 0; line < 5; ++line) {
        record.opening_texts[line] = r.string_at(interest_line_offset(interest_opening_offset, line), 70);
        record.closing_texts[line] = r.string_at(interest_line_offset(interest_closing_offset, line), 70);
    }
    record.as_read = r.bytes();
    return record;
}

QByteArray InterestRecord::to_bytes() const {
    BinaryRecord r = BinaryRecord::from_bytes(as_read, size);
    set_extended_unless_same(r, interest_percent_offset, daily_rate_percent);
    set_extended_unless_same(r, interest_crowns_offset, daily_rate_crowns);
    r.set_double(interest_postage_offset, postage);
    for (const InterestText& t : interest_texts) r.set_string(t.offset, t.room, this->*t.field);
    r.set_uint8(97, number_structure);
    r.set_uint8(98, total_rounding);
    for (int line = 0; line < 5; ++line) {
        r.set_string(interest_line_offset(interest_opening_offset, line), 70, opening_texts[line]);
        r.set_string(interest_line_offset(interest_closing_offset, line), 70, closing_texts[line]);
    }
    return r.bytes();
}

InterestRecord InterestRecord::load(const QString& path) {
    return from_bytes(ledger::read_control_file(path, size));
}

void InterestRecord::save(const QString& path) const { ledger::save_control_file(path, to_bytes()); }

QString interest_record_path(const QString& invoicing_folder) {
    return resolve_path(invoicing_folder + QLatin1Char('/') + interest_file_name);
}

InterestRecord load_or_create_interest_record(const QString& invoicing_folder) {
    const QString path = interest_record_path(invoicing_folder);
    if (QFile::exists(path)) return InterestRecord::load(path);
    const InterestRecord record;
    record.save(path);
    return record;
}

} // namespace morvel::invoicing
