#include "payroll/core/control/payroll_settings_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

namespace morvel::payroll {

namespace {

constexpr int text_room = 20;
constexpr int evaluation_texts_at = 24;
constexpr int optional_aspects_at = 292;
constexpr int month_marks_at = 542;
constexpr int month_mark_room = 10;
constexpr int drive_at = 674;

// Where each module's first and last column stand among the 18 layout bytes.
struct ModuleSlots {
    int first;
    int last;
};
constexpr ModuleSlots module_slots[15] = {
    {-1, -1}, {0, 1}, {2, 2}, {3, 4}, {5, 5}, {6, 7}, {8, 8}, {9, 9},
    {10, 10}, {11, 11}, {12, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17},
};

template <std::size_t N>
void read_int16s(const BinaryRecord& r, int offset, std::array<std::int16_t, N>& out) {
    for (std::size_t i = 0; i < N; ++i) out[i] = r.int16_at(offset + static_cast<int>(2 * i));
}

template <std::size_t N>
void write_int16s(BinaryRecord& r, int offset, const std::array<std::int16_t, N>& in) {
    for (std::size_t i = 0; i < N; ++i) r.set_int16(offset + static_cast<int>(2 * i), in[i]);
}

} // namespace

PayrollSettingsRecord PayrollSettingsRecord::new_for_year(int year, const QString& install_root) {
    PayrollSettingsRecord r;
    for (int i = 0; i < 5; ++i) r.evaluation_texts[i] = QStringLiteral("nezadáno %1").arg(i + 1);
    r.optional_aspect_names.fill(QStringLiteral("nezadáno"));
    // The employee's sickness insurance rose by 0.6 % in 2024.
    r.employee_social_rate = year >= 2024 ? 7.1 : 6.5;
    r.ledger_drive = install_root.left(1).toUpper();
    return r;
}

PayrollSettingsRecord PayrollSettingsRecord::from_bytes(const QByteArray& bytes) {
    const BinaryRecord r = BinaryRecord::from_bytes(bytes, size);
    PayrollSettingsRecord s;
    s.raw_ = r.bytes();
    for (int i = 0; i < module_column_count; ++i) s.module_columns[i] = r.int8_at(i);
    s.fixed_salary_column = r.int8_at(18);
    for (int i = 0; i < 5; ++i) s.evaluation_columns[i] = r.int8_at(19 + i);
    for (int i = 0; i < 5; ++i) s.evaluation_texts[i] = r.string_at(evaluation_texts_at + 21 * i, text_room);
    s.pensioner_health_exempt_amount = r.int32_at(136);
    s.holiday_days_column = r.int16_at(140);
    s.holiday_hours_column = r.int16_at(142);
    s.unpaid_leave_column = r.int16_at(144);
    s.overtime_column = r.int16_at(146);
    s.overtime_hours_value = r.int16_at(148);
    s.night_work_column = r.int16_at(150);
    s.night_work_hours_value = r.int16_at(152);
    s.employee_social_rate = r.double_at(156);
    s.employer_social_rate = r.double_at(164);
    s.employee_health_rate = r.double_at(172);
    s.employer_health_rate = r.double_at(180);
    s.union_range1_from = r.int32_at(188);
    s.union_range1_to = r.int32_at(192);
    s.union_range2_from = r.int32_at(196);
    s.union_range2_to = r.int32_at(200);
    s.union_rate1 = r.double_at(204);
    s.union_rate2 = r.double_at(212);
    s.employer_pays_sickness_benefits = r.bool_at(220);
    read_int16s(r, 256, s.invalidity_relief_amounts);
    for (int g = 0; g < 3; ++g) read_int16s(r, 262 + 10 * g, s.legacy_excluded_columns[g]);
    for (int i = 0; i < 10; ++i) s.optional_aspect_names[i] = r.string_at(optional_aspects_at + 21 * i, text_room);
    s.cost_accounts_by_centre = r.bool_at(502);
    s.balance_accounts_by_centre = r.bool_at(503);
    s.health_account_by_insurer = r.bool_at(504);
    s.withholding_tax_separately = r.bool_at(505);
    read_int16s(r, 506, s.social_employee_accounts);
    read_int16s(r, 514, s.social_employer_accounts);
    read_int16s(r, 522, s.health_employee_accounts);
    read_int16s(r, 530, s.health_employer_accounts);
    s.pension_benefit_column = r.int16_at(538);
    s.pension_deduction_column = r.int16_at(540);
    for (int m = 0; m < 12; ++m)
        s.month_posted_marks[m] = r.string_at(month_marks_at + (month_mark_room + 1) * m, month_mark_room);
    s.ledger_drive = r.string_at(drive_at, 1);
    return s;
}

QByteArray PayrollSettingsRecord::to_bytes() const {
    BinaryRecord r = BinaryRecord::from_bytes(raw_, size);
    for (int i = 0; i < module_column_count; ++i) r.set_int8(i, module_columns[i]);
    r.set_int8(18, fixed_salary_column);
    for (int i = 0; i < 5; ++i) r.set_int8(19 + i, evaluation_columns[i]);
    for (int i = 0; i < 5; ++i) r.set_string(evaluation_texts_at + 21 * i, text_room, evaluation_texts[i]);
    r.set_int32(136, pensioner_health_exempt_amount);
    r.set_int16(140, holiday_days_column);
    r.set_int16(142, holiday_hours_column);
    r.set_int16(144, unpaid_leave_column);
    r.set_int16(146, overtime_column);
    r.set_int16(148, overtime_hours_value);
    r.set_int16(150, night_work_column);
    r.set_int16(152, night_work_hours_value);
    r.set_double(156, employee_social_rate);
    r.set_double(164, employer_social_rate);
    r.set_double(172, employee_health_rate);
    r.set_double(180, employer_health_rate);
    r.set_int32(188, union_range1_from);
    r.set_int32(192, union_range1_to);
    r.set_int32(196, union_range2_from);
    r.set_int32(200, union_range2_to);
    r.set_double(204, union_rate1);
    r.set_double(212, union_rate2);
    r.set_bool(220, employer_pays_sickness_benefits);
    write_int16s(r, 256, invalidity_relief_amounts);
    for (int g = 0; g < 3; ++g) write_int16s(r, 262 + 10 * g, legacy_excluded_columns[g]);
    for (int i = 0; i < 10; ++i) r.set_string(optional_aspects_at + 21 * i, text_room, optional_aspect_names[i]);
    r.set_bool(502, cost_accounts_by_centre);
    r.set_bool(503, balance_accounts_by_centre);
    r.set_bool(504, health_account_by_insurer);
    r.set_bool(505, withholding_tax_separately);
    write_int16s(r, 506, social_employee_accounts);
    write_int16s(r, 514, social_employer_accounts);
    write_int16s(r, 522, health_employee_accounts);
    write_int16s(r, 530, health_employer_accounts);
    r.set_int16(538, pension_benefit_column);
    r.set_int16(540, pension_deduction_column);
    for (int m = 0; m < 12; ++m)
        r.set_string(month_marks_at + (month_mark_room + 1) * m, month_mark_room, month_posted_marks[m]);
    r.set_string(drive_at, 1, ledger_drive);
    return r.bytes();
}

PayrollSettingsRecord PayrollSettingsRecord::load(const QString& path) {
    return from_bytes(ledger::read_control_file(path, size));
}

void PayrollSettingsRecord::save(const QString& path) const { ledger::save_control_file(path, to_bytes()); }

int PayrollSettingsRecord::module_first_column(int module) const {
    if (module < 1 || module > 14) return 0;
    return module_columns[module_slots[module].first];
}

int PayrollSettingsRecord::module_last_column(int module) const {
    if (module < 1 || module > 14) return 0;
    return module_columns[module_slots[module].last];
}

int PayrollSettingsRecord::module_first_slot(int module) { return module_slots[module].first; }
int PayrollSettingsRecord::module_last_slot(int module) { return module_slots[module].last; }

bool PayrollSettingsRecord::in_module_range(int module, int column) const {
    return column >= module_first_column(module) && column <= module_last_column(module);
}

QString payroll_settings_path(const QString& payroll_folder) {
    return resolve_path(payroll_folder + QLatin1Char('/') + payroll_settings_file_name);
}

} // namespace morvel::payroll
