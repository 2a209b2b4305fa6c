#include "payroll/core/control/auxiliary_options_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

#include <QFileInfo>

namespace morvel::payroll {

namespace {
constexpr int aspect_offsets[3] = {18, 21, 24};
}

AuxiliaryOptionsRecord AuxiliaryOptionsRecord::from_bytes(const QByteArray& bytes) {
    const BinaryRecord r = BinaryRecord::from_bytes(bytes, size);
    AuxiliaryOptionsRecord o;
    o.centre_from_card = r.bool_at(0);
    o.centre_kept_after_f2 = r.bool_at(1);
    o.activity_from_card = r.bool_at(2);
    o.activity_kept_after_f2 = r.bool_at(3);
    o.entry_panel = r.uint8_at(4);
    o.tax_protocol_choice = r.uint8_at(5);
    o.pay_list_choice = r.uint8_at(6);
    o.payslip_choice = r.uint8_at(7);
    o.note_5000_from = r.string_at(8, 5);
    o.no_2000_notes = r.bool_at(14);
    o.cash_aspect = r.string_at(15, 2);
    for (int i = 0; i < 3; ++i) o.payslip_aspects[i] = r.string_at(aspect_offsets[i], 2);
    return o;
}

QByteArray AuxiliaryOptionsRecord::to_bytes() const {
    BinaryRecord r(size);
    r.set_bool(0, centre_from_card);
    r.set_bool(1, centre_kept_after_f2);
    r.set_bool(2, activity_from_card);
    r.set_bool(3, activity_kept_after_f2);
    r.set_uint8(4, entry_panel);
    r.set_uint8(5, tax_protocol_choice);
    r.set_uint8(6, pay_list_choice);
    r.set_uint8(7, payslip_choice);
    r.set_string(8, 5, note_5000_from);
    r.set_bool(14, no_2000_notes);
    r.set_string(15, 2, cash_aspect);
    for (int i = 0; i < 3; ++i) r.set_string(aspect_offsets[i], 2, payslip_aspects[i]);
    return r.bytes();
}

AuxiliaryOptionsRecord AuxiliaryOptionsRecord::load_or_defaults(const QString& path) {
    if (!QFileInfo::exists(resolve_path(path))) return {};
    return from_bytes(ledger::read_control_file(path, size));
}

void AuxiliaryOptionsRecord::save(const QString& path) const { ledger::save_control_file(path, to_bytes()); }

QString auxiliary_options_path(const QString& payroll_folder) {
    return resolve_path(payroll_folder + QLatin1Char('/') + auxiliary_options_file_name);
}

} // namespace morvel::payroll
