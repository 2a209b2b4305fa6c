/*
 * Rebuilds the salary survey table of a payroll folder. A run reads the employee cards and their
 * payroll rows into memory on one connection, then opens a second, turns each card into a record
 * through isp_employee_record and inserts it into a work table inside one transaction. The
 * finished work table then takes the place of ISP. Setting the range and checking for absent month
 * tables are separate helpers for the caller; the run itself calls neither.
 */
#include "service/core/salary_survey/isp_run.h"

#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "service/core/salary_survey/isp_employee_values.h"
#include "service/core/salary_survey/isp_items.h"
#include "service/core/salary_survey/isp_payroll_rows.h"
#include "service/core/salary_survey/isp_table.h"
#include "shared/core/text_format.h"

#include <optional>

namespace morvel::service {

namespace {

const QString isp_work_table = QStringLiteral("ISP_novy");

// The statement is built once, from the layout of the first call, and kept for the life of the
// program, so every later call must pass a layout with the same fields. The auto-increment field
// is left out here and in the values below, which keeps marks and values paired.
void insert_record(store::Database& db, const store::TableDef& layout, const QVariantHash& record) {
    static const QString sql = [&] {
        QStringList names;
        QStringList marks;
        for (const store::FieldDef& f : layout.fields) {
            if (f.type == store::FieldType::AutoInc) continue;
            names << f.name;
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(isp_work_table, names.join(u','), marks.join(u','));
    }();
    QVariantList values;
    values.reserve(layout.fields.size());
    for (const store::FieldDef& f : layout.fields)
        if (f.type != store::FieldType::AutoInc) values << record.value(f.name);
    db.exec(sql, values);
}

} // namespace

void set_isp_range(IspRunInput& input, const QString& from, const QString& to) {
    input.from = from.trimmed().isEmpty() ? 1 : str_to_int_or_zero(from);
    input.to = to.trimmed().isEmpty() ? 999999 : str_to_int_or_zero(to);
}

QString missing_isp_month_tables(const QString& payroll_folder, int last_month) {
    store::Database db(payroll_folder);
    QString lines;
    for (const char* stem : {"Listin", "Hrube"})
        for (int m = 1; m <= last_month; ++m) {
            const QString table = payroll::month_table_name(QString::fromLatin1(stem), m);
            if (!db.tableExists(table))
                lines += QStringLiteral("Nebyl nalezen soubor \"%1.DB\".\r\n").arg(table.toUpper());
        }
    return lines;
}

int run_isp_survey(const IspRunInput& input, const IspRunCalls& calls) {
    const IspPeriod period{input.year, isp_last_month(input.sources), input.sources, input.unit_code};
    QList<store::Record> cards;
    std::optional<IspPayrollRows> rows;
    {
        // Every month table is read once, on a connection of its own: a statement may reach only
        // ten table files, and the write below needs none of them.
        store::Database reader(input.payroll_folder);
        // Both bounds are included; a `from` above `to` selects no card.
        cards = reader.query(QStringLiteral("SELECT * FROM Os_karty WHERE Cislo BETWEEN ? AND ? ORDER BY Cislo, Pocitadlo"),
                             {input.from, input.to})
                    .all();
        rows.emplace(reader, period.last_month, input.from, input.to);
    }
    store::Database db(input.payroll_folder);
    const store::TableDef layout = isp_table_layout(isp_work_table);
    // A work table left by an interrupted run would otherwise stand in the way of createTable.
    db.dropTable(isp_work_table);
    db.createTable(layout);
    int records = 0;
    try {
        db.transaction([&] {
            records = 0;
            int done = 0;
            for (const store::Record& card : cards) {
                const auto record =
                    isp_employee_record(period, card, rows->of(card.integer(QStringLiteral("Cislo"))), calls.column_shown);
                if (record) {
                    insert_record(db, layout, *record);
                    ++records;
                }
                // Cards that give no record count too, so progress reaches the total.
                if (calls.progress) calls.progress(++done, static_cast<int>(cards.size()));
            }
        });
        db.renameTable(isp_work_table, isp_table_name);
    } catch (...) {
        // The rename stands inside the try as well, so its failure also removes the work table
        // before the error goes on.
        db.dropTable(isp_work_table);
        throw;
    }
    return records;
}

} // namespace morvel::service
