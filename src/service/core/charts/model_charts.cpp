#include "service/core/charts/model_charts.h"

#include "service/core/charts/model_chart_names.h"
#include "service/core/tables/fixed_width_text.h"

#include <algorithm>

namespace morvel::service {

namespace {

bool in(int value, int from, int to) {
    return value >= from && value <= to;
}

QString class_zero(int account) {
    return in(account, 70, 89) || account == 98 ? "PAS" : "AKT";
}

QString class_three(int account) {
    static constexpr int liabilities[] = {336, 379, 383, 387, 389, 391};
    if (in(account, 321, 332) || in(account, 361, 368)) return "PAS";
    return std::ranges::find(liabilities, account) != std::end(liabilities) ? "PAS" : "AKT";
}

std::vector<ModelAccount> load(std::span<const AccountName> names, ChartKind kind) {
    std::vector<ModelAccount> rows;
    rows.reserve(names.size());
    for (const AccountName& a : names)
        rows.push_back(model_account_row(a.account, QString::fromUtf8(a.name), kind));
    return rows;
}

} // namespace

QString jaky_ucet(int account) {
    if (account / 10 == 34) return "ZUS";
    if (account < 0 || account > 999) return QString();
    switch (account / 100) {
    case 0:
        return class_zero(account);
    case 1:
        return in(account, 190, 199) ? "PAS" : "AKT";
    case 2:
        return in(account, 290, 299) ? "PAS" : "AKT";
    case 3:
        return class_three(account);
    case 4:
        return "PAS";
    case 5:
        return "AKT";
    case 6:
        return "PAS";
    case 7:
        return "AKT";
    case 9:
        return "PAS";
    default:
        return QString();
    }
}

QString jde_do_priznani(int account, ChartKind kind) {
    static const QString no = QStringLiteral("NE ");
    static constexpr int neither[] = {513, 523, 525, 528, 599, 699};
    static constexpr int businessOnly[] = {543, 545, 554, 559, 654, 659};
    static constexpr int contributoryOnly[] = {546};
    const auto listed = [account](std::span<const int> list) {
        return std::ranges::find(list, account) != list.end();
    };
    if (account < 500 || account >= 700) return no;
    if (listed(neither)) return no;
    if (kind == ChartKind::Business && listed(businessOnly)) return no;
    if (kind == ChartKind::Contributory && listed(contributoryOnly)) return no;
    return QStringLiteral("ANO");
}

ModelAccount model_account_row(int account, const QString& name, ChartKind kind) {
    return {account, cut_to(name, model_name_width), jaky_ucet(account), jde_do_priznani(account, kind)};
}

std::vector<ModelAccount> business_chart_accounts() {
    return load(business_account_names(), ChartKind::Business);
}

std::vector<ModelAccount> contributory_chart_accounts() {
    return load(contributory_account_names(), ChartKind::Contributory);
}

std::vector<ModelAccount> model_chart_accounts(ChartKind kind) {
    return kind == ChartKind::Business ? business_chart_accounts() : contributory_chart_accounts();
}

QString model_chart_folder() {
    return QStringLiteral("Sablony");
}

QString model_chart_file_name(ChartKind kind) {
    return kind == ChartKind::Business ? QStringLiteral("uc_Vzor_hos.db") : QStringLiteral("uc_Vzor_pri.db");
}

TableLayout model_chart_layout(ChartKind kind) {
    return {model_chart_file_name(kind),
            {{"Pocitadlo", FieldKind::AutoInc, 0},
             {"Su", FieldKind::SmallInt, 0},
             {"Nazev", FieldKind::Text, model_name_width},
             {"Aktivni", FieldKind::Text, 3},
             {"Priznani", FieldKind::Text, 3}},
            {}};
}

} // namespace morvel::service
