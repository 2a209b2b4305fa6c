#include "service/core/morvel9/table_step.h"

#include "service/core/morvel9/export_values.h"

#include <QStringList>

namespace morvel::service {

TableStep make_table_step(QString label, QString folder, QString source, QString target, QList<TargetColumn> columns) {
    TableStep s;
    s.label = std::move(label);
    s.folder = std::move(folder);
    s.source = std::move(source);
    s.target = std::move(target);
    s.columns = std::move(columns);
    return s;
}

QString insert_statement(const TableStep& step) {
    QStringList names{QStringLiteral("uuid")};
    QStringList values{QStringLiteral("uuid_to_char(gen_uuid())")};
    const auto add = [&](const QString& name) {
        names << name;
        values << QLatin1Char(':') + name;
    };
    for (const TargetColumn& c : step.before_timestamps) add(c.name);
    add(QStringLiteral("zapsano"));
    add(QStringLiteral("opraveno"));
    for (const TargetColumn& c : step.columns) add(c.name);
    return QStringLiteral("insert into %1 (%2) values (%3) returning uuid")
        .arg(step.target, names.join(QLatin1String(", ")), values.join(QLatin1String(", ")));
}

namespace {

TargetColumn field_column(const char* column, ColumnType type, const char* field, int width = 0) {
    return {QLatin1String(column), type, width, [field](const SourceRows& row, const StepContext&) { return row(field); }};
}

} // namespace

TargetColumn text_column(const char* column, const char* field, int width) {
    return field_column(column, ColumnType::Text, field, width);
}
TargetColumn integer_column(const char* column, const char* field) {
    return field_column(column, ColumnType::Integer, field);
}
TargetColumn small_column(const char* column, const char* field) {
    return field_column(column, ColumnType::SmallInt, field);
}
TargetColumn float_column(const char* column, const char* field) {
    return field_column(column, ColumnType::Float, field);
}
TargetColumn boolean_column(const char* column, const char* field) {
    return field_column(column, ColumnType::Boolean, field);
}

TargetColumn date_column(const char* column, const char* field) {
    return {QLatin1String(column), ColumnType::Date, 0,
            [field](const SourceRows& row, const StepContext&) { return positive_date(row(field)); }};
}

TargetColumn rounded_column(const char* column, const char* field, int decimals) {
    return {QLatin1String(column), ColumnType::Float, 0, [field, decimals](const SourceRows& row, const StepContext&) {
                return rounded_half_even(row(field), decimals);
            }};
}

TargetColumn computed_column(const char* column, ColumnType type, ColumnValue value, int width) {
    return {QLatin1String(column), type, type == ColumnType::Text ? width : 0, std::move(value)};
}

} // namespace morvel::service
