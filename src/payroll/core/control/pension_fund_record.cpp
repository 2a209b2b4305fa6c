#include "payroll/core/control/pension_fund_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

#include <QFileInfo>

namespace morvel::payroll {

namespace {

template <typename Work> void each_field(Work work) {
    int offset = 0;
    for (size_t i = 0; i < PensionFundRecord::rooms.size(); ++i) {
        work(i, offset, PensionFundRecord::rooms[i]);
        offset += PensionFundRecord::rooms[i] + 1;
    }
}

} // namespace

PensionFundRecord PensionFundRecord::from_bytes(const QByteArray& bytes) {
    const BinaryRecord r = BinaryRecord::from_bytes(bytes, size);
    PensionFundRecord record;
    each_field([&](size_t i, int offset, int room) { record.fields[i] = r.string_at(offset, room); });
    return record;
}

QByteArray PensionFundRecord::to_bytes() const {
    BinaryRecord r(size);
    each_field([&](size_t i, int offset, int room) { r.set_string(offset, room, fields[i]); });
    return r.bytes();
}

PensionFundRecord PensionFundRecord::load_or_empty(const QString& path) {
    if (!QFileInfo::exists(resolve_path(path))) return {};
    return from_bytes(ledger::read_control_file(path, size));
}

void PensionFundRecord::save(const QString& path) const { ledger::save_control_file(path, to_bytes()); }

QString pension_fund_path(const QString& payroll_folder) {
    return resolve_path(payroll_folder + QLatin1Char('/') + pension_fund_file_name);
}

} // namespace morvel::payroll
