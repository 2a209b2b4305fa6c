/*
 * Ensures the monthly report's tables exist, then stores four attributes for each card in
 * Os_karty. One karty row with id 10228 counts as done for the whole firm, so employees added
 * later receive nothing here.
 */
#include "demo/payroll/demo_registrations.h"

#include "payroll/core/queries/employee_queries.h"
#include "platform/store/database.h"
#include "shared/core/table_upgrade/upgrade_run.h"
#include "shared/core/table_upgrade/upgrade_steps.h"

namespace morvel::demo {

void fill_demo_registrations(store::Database& payroll) {
    {
        // The inner block ends the upgrade folder's lifetime before the queries below start.
        table_upgrade::UpgradeReport report;
        table_upgrade::UpgradeFolder upgraded(payroll.folder(), report);
        table_upgrade::create_jmhz_tables(upgraded);
    }
    if (payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM karty WHERE id = '10228'")).toInt() > 0) return;
    // The numbers are collected first, so that no query is still reading while the transaction
    // writes.
    const QList<int> employees = [&] {
        QList<int> numbers;
        store::Query q = payroll.query(QStringLiteral("SELECT Cislo FROM Os_karty ORDER BY Cislo"));
        while (q.next()) numbers << q.value(0).toInt();
        return numbers;
    }();
    payroll.transaction([&] {
        // Zero-padding to six digits gives identifiers of equal length: employee 7 becomes
        // 2601000007.
        for (const int n : employees) {
            // The identifier the administration gave the employment when it was registered.
            payroll::set_employee_attribute(payroll, n, QStringLiteral("10228"),
                                            QStringLiteral("2601%1").arg(n, 6, 10, QLatin1Char('0')));
            // Everyone works on the farm.
            payroll::set_employee_attribute(payroll, n, QStringLiteral("10527"), QStringLiteral("Farma, Hradec Králové"));
            payroll::set_employee_attribute(payroll, n, QStringLiteral("10528"), QStringLiteral("Hradec Králové"));
            payroll::set_employee_attribute(payroll, n, QStringLiteral("10529"), QStringLiteral("569810"));
        }
    });
}

} // namespace morvel::demo
