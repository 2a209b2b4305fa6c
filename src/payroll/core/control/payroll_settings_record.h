#pragma once
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace morvel::payroll {

inline const QString payroll_settings_file_name = QStringLiteral("rid_mzdy.idx");

// Posting accounts of one insurance kind: debit synthetic, debit analytic, credit synthetic,
// credit analytic.
using PostingAccounts = std::array<std::int16_t, 4>;

// The payroll settings record `rid_mzdy.idx`: one record of 676 bytes, no header. It holds the
// pay-list column layout, the columns other settings point to, insurance rates, trade-union dues,
// optional-aspect names, posting settings, the months whose wages were posted and the drive of the
// main computer's ledger. Reserved byte ranges keep what the file held; a new record has them zero.
struct PayrollSettingsRecord {
    static constexpr int size = 676;
    static constexpr int module_column_count = 18;

    std::array<std::int8_t, module_column_count> module_columns{1};
    std::int8_t fixed_salary_column = 0;
    std::array<std::int8_t, 5> evaluation_columns{};
    std::array<QString, 5> evaluation_texts;  // 20 characters each
    std::int32_t pensioner_health_exempt_amount = 0;
    std::int16_t holiday_days_column = 0;
    std::int16_t holiday_hours_column = 0;
    std::int16_t unpaid_leave_column = 0;
    std::int16_t overtime_column = 0;
    std::int16_t overtime_hours_value = 0;
    std::int16_t night_work_column = 0;
    std::int16_t night_work_hours_value = 0;
    double employee_social_rate = 6.5;
    double employer_social_rate = 25.0;
    double employee_health_rate = 4.5;
    double employer_health_rate = 9.0;
    std::int32_t union_range1_from = 1;
    std::int32_t union_range1_to = 999999;
    std::int32_t union_range2_from = 0;
    std::int32_t union_range2_to = 0;
    double union_rate1 = 0;
    double union_rate2 = 0;
    bool employer_pays_sickness_benefits = true;
    std::array<std::int16_t, 3> invalidity_relief_amounts{210, 420, 1345};
    std::array<std::array<std::int16_t, 5>, 3> legacy_excluded_columns{};  // social, health, tax
    std::array<QString, 10> optional_aspect_names;                       // 20 characters each
    bool cost_accounts_by_centre = true;
    bool balance_accounts_by_centre = false;
    bool health_account_by_insurer = true;
    bool withholding_tax_separately = true;
    PostingAccounts social_employee_accounts{};
    PostingAccounts social_employer_accounts{};
    PostingAccounts health_employee_accounts{};
    PostingAccounts health_employer_accounts{};
    std::int16_t pension_benefit_column = 0;
    std::int16_t pension_deduction_column = 0;
    std::array<QString, 12> month_posted_marks;  // "d.m.yyyy" of the posting; blank = open
    QString ledger_drive;                         // one character

    // The record of a firm that has none yet: the defaults for the firm's year, the drive letter
    // of `install_root` and zeroed reserved bytes; nothing is taken over from another firm.
    static PayrollSettingsRecord new_for_year(int year, const QString& install_root);

    static PayrollSettingsRecord from_bytes(const QByteArray& bytes);
    // Throws FileError (Czech) when the file is missing, unreadable or shorter than one record.
    static PayrollSettingsRecord load(const QString& path);
    QByteArray to_bytes() const;
    // Rewrites the file whole (temporary file + rename); throws FileError.
    void save(const QString& path) const;

    // First and last column of a module that owns a block (1, 3, 5, 10), or its one column.
    int module_first_column(int module) const;
    int module_last_column(int module) const;
    bool in_module_range(int module, int column) const;
    // Where a module's first and last column stand in `module_columns` (the same for one column).
    static int module_first_slot(int module);
    static int module_last_slot(int module);

private:
    QByteArray raw_ = QByteArray(size, '\0');
};

// The record's path in the payroll folder however its name is cased there.
QString payroll_settings_path(const QString& payroll_folder);

} // namespace morvel::payroll
