#include "payroll/core/gross/standing_values.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/text_format.h"

namespace morvel::payroll {

QList<StandingValue> standing_values(store::Database& payroll, const PayrollSettingsRecord& settings, int employee) {
    QList<StandingValue> values;
    store::Query q = payroll.query(QStringLiteral("SELECT Staly_plat, Os_oh_1, Os_oh_2, Os_oh_3, Os_oh_4, Os_oh_5 FROM Os_karty"
                                                  " WHERE Cislo = ? ORDER BY Pocitadlo LIMIT 1"),
                                   {employee});
    if (!q.next()) return values;
    const auto add = [&](int column, int monthly, const QString& name) {
        if (column > 0 && monthly > 0) values.append({column, monthly, name});
    };
    add(settings.fixed_salary_column, q.value(0).toInt(), QStringLiteral("stálý plat"));
    for (int i = 0; i < 5; ++i)
        add(settings.evaluation_columns[size_t(i)], q.value(i + 1).toInt(), QStringLiteral("osobní ohodnocení %1").arg(i + 1));
    return values;
}

QList<GrossWageRow> standing_value_lines(store::Database& payroll, const PayrollSettingsRecord& settings, int month,
                                         const QString& employee, const QString& column) {
    QList<GrossWageRow> lines;
    bool employee_ok = true, column_ok = true;
    const int wanted_employee = employee.trimmed().isEmpty() ? 0 : employee.trimmed().toInt(&employee_ok);
    const int wanted_column = column.trimmed().isEmpty() ? 0 : column.trimmed().toInt(&column_ok);
    if (!employee_ok || !column_ok) return lines;
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo, Prijmeni, Jmeno FROM Os_karty WHERE Pocitadlo IN"
                                                  " (SELECT MIN(Pocitadlo) FROM Os_karty GROUP BY Cislo) ORDER BY Cislo"));
    while (q.next()) {
        const int number = q.value(0).toInt();
        if (wanted_employee != 0 && number != wanted_employee) continue;
        for (const StandingValue& v : standing_values(payroll, settings, number)) {
            if (wanted_column != 0 && v.column != wanted_column) continue;
            GrossWageRow line;
            line.month = month;
            line.employee = number;
            line.surname = q.value(1).toString();
            line.first_name = q.value(2).toString();
            line.module = 1;
            line.column = v.column;
            line.column_name = v.name;
            line.amount = v.monthly;
            line.text = standing_value_line_text;
            lines << line;
        }
    }
    return lines;
}

QString doubled_standing_value_question(const QList<StandingValue>& values, int column) {
    for (const StandingValue& v : values)
        if (v.column == column)
            return QStringLiteral("Sloupec %1 plní výpočet čisté mzdy sám z karty pracovníka: %2 %3 Kč měsíčně.\n"
                                  "Zadaná částka se k němu přičte, takže bude vyplacena navíc.\n\n"
                                  "Opravdu ji chcete zapsat?")
                .arg(column)
                .arg(v.name, format_grouped(double(v.monthly)));
    return {};
}

} // namespace morvel::payroll
