#pragma once
#include "service/core/tables/table_layout.h"

#include <QString>
#include <vector>

namespace morvel::service {

// Kind of organisation a chart serves; the tax-return flag depends on it.
enum class ChartKind { Business = 1, Contributory = 2 };

// One row of a model chart in load order (Pocitadlo is its position, counted from 1).
struct ModelAccount {
    int Su = 0;
    QString Nazev;
    QString Aktivni;
    QString Priznani;

    bool operator==(const ModelAccount&) const = default;
};

inline constexpr int model_name_width = 40;

// Balance-side class: "AKT", "PAS", "ZUS", or empty for class 8 and accounts outside 0-999.
QString jaky_ucet(int account);
// Tax-return flag: "ANO" or "NE " (three characters, the blank kept).
QString jde_do_priznani(int account, ChartKind kind);
// The row that loading `account` with `name` into a chart of `kind` appends; the name is cut to 40.
ModelAccount model_account_row(int account, const QString& name, ChartKind kind);

std::vector<ModelAccount> business_chart_accounts();
std::vector<ModelAccount> contributory_chart_accounts();
std::vector<ModelAccount> model_chart_accounts(ChartKind kind);

// Folder under the install root that holds the model charts.
QString model_chart_folder();
// "uc_Vzor_hos.db" or "uc_Vzor_pri.db".
QString model_chart_file_name(ChartKind kind);
// Columns of a model chart, no index.
TableLayout model_chart_layout(ChartKind kind);

} // namespace morvel::service
