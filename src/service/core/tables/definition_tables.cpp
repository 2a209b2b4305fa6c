#include "service/core/tables/definition_tables.h"

#include "ledger/core/tables/code_list_tables.h"
#include "platform/store/database.h"
#include "platform/store/table_replacement.h"
#include "service/core/charts/model_chart_names.h"
#include "service/core/statements/cash_flow_definition.h"
#include "service/core/statements/statement_definitions.h"
#include "service/core/tables/layout_table_def.h"

#include <QFileInfo>
#include <algorithm>

namespace morvel::service {

namespace {

template <typename Row> std::vector<QVariantList> values_of(const std::vector<Row>& rows) {
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const Row& row : rows)
        values.push_back(row.values());
    return values;
}

QVariantList model_values(const ModelAccount& a) {
    return {a.Su, a.Nazev, a.Aktivni, a.Priznani};
}

QString stem(const QString& file_name) {
    return QFileInfo(file_name).completeBaseName();
}

// A business model chart an earlier version wrote holds an account this one left.
bool business_model_outdated(const QString& templates_folder) {
    const std::vector<ModelAccount> model = read_model_chart(templates_folder, ChartKind::Business);
    return std::ranges::any_of(model, [](const ModelAccount& a) { return left_business_model_chart(a.Su); });
}

} // namespace

void Zaloz_vzorovou_osnovu(const QString& templates_folder, ChartKind kind) {
    std::vector<QVariantList> rows;
    for (const ModelAccount& a : model_chart_accounts(kind))
        rows.push_back(model_values(a));
    store::Database db(templates_folder);
    store::replace_table(db, table_def(model_chart_layout(kind)), rows);
}

void build_model_charts(const QString& templates_folder) {
    Zaloz_vzorovou_osnovu(templates_folder, ChartKind::Business);
    Zaloz_vzorovou_osnovu(templates_folder, ChartKind::Contributory);
}

bool model_chart_exists(const QString& templates_folder, ChartKind kind) {
    return definition_table_exists(templates_folder, model_chart_file_name(kind));
}

std::vector<ModelAccount> read_model_chart(const QString& templates_folder, ChartKind kind) {
    store::Database db(templates_folder);
    store::Query q =
        db.query(QStringLiteral("SELECT Su, Nazev, Aktivni, Priznani FROM \"%1\" ORDER BY Pocitadlo")
                     .arg(model_chart_file_name(kind)));
    std::vector<ModelAccount> rows;
    while (q.next())
        rows.push_back(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return rows;
}

bool chart_exists(const QString& ledger_folder) {
    return definition_table_exists(ledger_folder, osnova_layout().fileName);
}

bool found_chart_from_model(const QString& ledger_folder, const QString& templates_folder, ChartKind kind,
                            const CostCentreSlots& centres, const VatRateSet& rates) {
    if (!model_chart_exists(templates_folder, kind)) return false;
    if (kind == ChartKind::Business && business_model_outdated(templates_folder))
        Zaloz_vzorovou_osnovu(templates_folder, kind);
    const auto chart = chart_from_model(read_model_chart(templates_folder, kind), centres, rates);
    store::Database db(ledger_folder);
    store::replace_table(db, ledger::chart_table_def(), values_of(chart));
    return true;
}

bool definition_table_exists(const QString& folder, const QString& file_name) {
    return QFileInfo(folder).isDir() && store::Database(folder).tableExists(stem(file_name));
}

void create_statement_table(const QString& ledger_folder, const QString& file_name) {
    const bool business =
        stem(file_name).compare(stem(business_statement_file_name()), Qt::CaseInsensitive) == 0;
    const auto lines = business ? business_statement_lines() : contributory_statement_lines();
    store::Database db(ledger_folder);
    store::replace_table(db, table_def(statement_layout(file_name)), values_of(lines));
}

void create_cash_flow_table(const QString& ledger_folder) {
    store::Database db(ledger_folder);
    store::replace_table(db, table_def(cash_flow_layout()), values_of(cash_flow_lines()));
}

} // namespace morvel::service
