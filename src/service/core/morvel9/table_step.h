#pragma once
#include "service/core/morvel9/source_rows.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace morvel::stock {
struct StockControlRecord;
}

namespace morvel::service {

// The type of a target column, which is also the type its parameter is bound as.
enum class ColumnType { Text, Integer, SmallInt, BigInt, Float, Date, Timestamp, Boolean };

// What a column's value may depend on besides its source row.
struct StepContext {
    int year = 0;   // the export year (from the source folder's name)
    int month = 0;  // the month of the file being read, for the monthly payroll tables
    const stock::StockControlRecord* stock = nullptr;  // for the steps that read rid_zas.idx
};

using ColumnValue = std::function<QVariant(const SourceRows&, const StepContext&)>;

struct TargetColumn {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0;  // characters of a text column
    ColumnValue value;
};

// One table of the export: every row of the source table becomes one row of the target table,
// which the step empties first. A monthly step reads the files <source>01 .. <source>12 that exist.
struct TableStep {
    QString label;
    QString folder;  // module folder of the firm folder ("ucet", "mzdy", ...)
    QString source;
    QString target;
    QList<TargetColumn> columns;
    QList<TargetColumn> before_timestamps;  // columns the statement lists before zapsano (the journal's)
    QString month_label;                    // monthly steps: the label of a month is this + MM
    bool reads_stock_control_record = false;
    std::function<bool(const SourceRows&)> keeps_row;       // empty: every row
    std::function<QVariant(const SourceRows&)> written_at;  // zapsano/opraveno; null: the time of the run

    bool monthly() const { return !month_label.isEmpty(); }
};

TableStep make_table_step(QString label, QString folder, QString source, QString target,
                          QList<TargetColumn> columns = {});

// "insert into <target> (uuid, zapsano, opraveno, ...) values (uuid_to_char(gen_uuid()), :zapsano,
// :opraveno, :...) returning uuid".
QString insert_statement(const TableStep& step);

// Column makers for the step tables: a source field sent as it is (null stays null), or a value
// worked out from the row.
TargetColumn text_column(const char* column, const char* field, int width = 100);
TargetColumn integer_column(const char* column, const char* field);
TargetColumn small_column(const char* column, const char* field);
TargetColumn float_column(const char* column, const char* field);
TargetColumn boolean_column(const char* column, const char* field);
TargetColumn date_column(const char* column, const char* field);  // empty unless a positive date
TargetColumn rounded_column(const char* column, const char* field, int decimals);
TargetColumn computed_column(const char* column, ColumnType type, ColumnValue value, int width = 100);

} // namespace morvel::service
