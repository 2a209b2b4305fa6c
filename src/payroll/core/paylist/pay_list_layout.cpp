#include "payroll/core/paylist/pay_list_layout.h"

#include "payroll/core/control/payroll_settings_record.h"

namespace morvel::payroll {

bool is_range_module(int module) { return module == 1 || module == 3 || module == 5 || module == 10; }

bool is_required_module(int module) {
    switch (module) {
    case 1: case 2: case 6: case 7: case 8: case 9: case 12: case 14: return true;
    default: return false;
    }
}

bool module_used(const PayrollSettingsRecord& record, int module) {
    return record.module_first_column(module) != 0 || record.module_last_column(module) != 0;
}

QStringList pay_list_layout_faults(const PayrollSettingsRecord& record) {
    QStringList faults;
    for (int module = 1; module <= pay_list_module_count; ++module)
        if (is_required_module(module) && !module_used(record, module))
            faults << QStringLiteral("Modul %1 musí být zadaný povinně.").arg(module);
    for (int module : {1, 3, 5, 10}) {
        const int first = record.module_first_column(module);
        const int last = record.module_last_column(module);
        if ((first == 0) != (last == 0) || last < first)
            faults << QStringLiteral("Modul %1 má chybný interval.").arg(module);
    }
    return faults + pay_list_continuity_faults(record);
}

QStringList pay_list_continuity_faults(const PayrollSettingsRecord& record) {
    QStringList faults;
    // Module 2 always follows module 1; each later module follows the nearest used one before it.
    int previous_last = record.module_last_column(1);
    for (int module = 2; module <= pay_list_module_count; ++module) {
        if (module != 2 && !is_required_module(module) && !module_used(record, module)) continue;
        if (record.module_first_column(module) != previous_last + 1)
            faults << QStringLiteral("Nenavazuje modul %1.").arg(module);
        previous_last = record.module_last_column(module);
    }
    return faults;
}

namespace {

QString first_setup_name(int module, int column) {
    switch (module) {
    case 1: return QStringLiteral("hrubé mzdy - sloupec %1").arg(column);
    case 2: return QStringLiteral("hrubé mzdy celkem");
    case 3: return QStringLiteral("naturální mzda - sloupec %1").arg(column);
    case 4: return QStringLiteral("sociální dávky");
    case 5: return QStringLiteral("dávky sloupec - %1").arg(column);
    case 6: return QStringLiteral("příjem celkem");
    case 7: return QStringLiteral("sociální pojištění");
    case 8: return QStringLiteral("zdravotní pojištění");
    case 9: return QStringLiteral("daň z příjmu");
    case 10: return QStringLiteral("ostatní srážky - sloupec %1").arg(column);
    case 11: return QStringLiteral("příspěvek OS");
    case 12: return QStringLiteral("srážky celkem");
    case 13: return QStringLiteral("záloha");
    default: return QStringLiteral("k výplatě");
    }
}

} // namespace

std::vector<PayListColumn> first_setup_columns(const PayrollSettingsRecord& record) {
    std::vector<PayListColumn> columns;
    for (int module = 1; module <= pay_list_module_count; ++module) {
        const int first = record.module_first_column(module);
        if (first == 0) continue;
        for (int column = first; column <= record.module_last_column(module); ++column)
            columns.push_back({module, column, first_setup_name(module, column)});
    }
    return columns;
}

QString module_columns_text(const PayrollSettingsRecord& record, int module) {
    if (!is_required_module(module) && !module_used(record, module)) return QStringLiteral("není");
    if (is_range_module(module))
        return QStringLiteral("%1 až %2").arg(record.module_first_column(module)).arg(record.module_last_column(module));
    return QString::number(record.module_first_column(module));
}

bool is_deduction_column(const PayrollSettingsRecord& record, int column) {
    return module_used(record, 10) && record.in_module_range(10, column);
}

bool is_benefit_or_deduction_column(const PayrollSettingsRecord& record, int column) {
    return (module_used(record, 5) && record.in_module_range(5, column)) || is_deduction_column(record, column);
}

bool is_fixed_item_column(const PayrollSettingsRecord& record, int column) {
    return is_benefit_or_deduction_column(record, column) ||
           (module_used(record, 13) && column == record.module_first_column(13));
}

QString fixed_item_columns_text(const PayrollSettingsRecord& record) {
    QStringList parts;
    for (int module : {5, 10})
        if (module_used(record, module))
            parts << QStringLiteral("%1 - %2").arg(record.module_first_column(module)).arg(record.module_last_column(module));
    if (module_used(record, 13)) parts << QString::number(record.module_first_column(13));
    return parts.join(QStringLiteral(" nebo "));
}

} // namespace morvel::payroll
