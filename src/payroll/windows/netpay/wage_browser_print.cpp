/*
 * Prints the pay list the browser filter selects by copying the query's rows into a memory dataset
 * and handing it, with the year and the firm, to a template. The statement comes from
 * pay_list_statement, which also feeds the browser's pay-list page, so paper and screen select
 * alike.
 */
#include "payroll/windows/netpay/wage_browser_print.h"

#include "payroll/core/netpay/wage_browser_queries.h"
#include "payroll/core/payroll_session.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/widgets/grid_helpers/template_print.h"

namespace morvel::payroll {

void print_pay_list_browse(QWidget* parent, const PayrollSession& session, const BrowserFilter& filter) {
    store::Database payroll(session.payroll_folder);
    const BrowserStatement statement = pay_list_statement(filter);
    std::shared_ptr<report::MemoryDataset> rows;
    // Reading is inside the try as well: a failure halfway drops the rows gathered so far, and the
    // dataset is built anew with column names alone.
    try {
        store::Query q = payroll.query(statement.sql, statement.params);
        rows = std::make_shared<report::MemoryDataset>(q.columnNames());
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
            rows->add_row(row);
        }
    } catch (const std::exception&) {
        // A month without a pay list prints an empty one, its columns known to the form.
        rows = std::make_shared<report::MemoryDataset>(pay_list_columns());
    }
    report::DataSources sources;
    sources.add(QStringLiteral("Listin"), rows);
    sources.set(QStringLiteral("roro"), QString::number(session.year));
    sources.set(QStringLiteral("firma"), session.firm);
    show_template_print(parent, QStringLiteral("mz_prohlizeni_listin.fr3"), sources, QStringLiteral("TForm133"));
}

} // namespace morvel::payroll
