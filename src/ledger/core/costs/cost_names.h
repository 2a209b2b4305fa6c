#pragma once
#include <QHash>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The names the calculation prints look up: outputs, cost centres, accounts of the firm's chart,
// synthetic accounts of the model chart and calculation units. Each name is the first row's.
class CostNames {
public:
    // `model_chart_folder` holds `uc_vzor_hos` (firm type 1) or `uc_vzor_pri`; empty for none.
    CostNames(store::Database& ledger_db, const QString& model_chart_folder = {}, int firm_type = 1);

    QString output(int output) const { return outputs_.value(output); }  // empty when unknown
    QString centre(int centre) const { return centres_.value(centre); }
    QString account(int su, int au) const { return accounts_.value(su * 1000 + au); }
    QString model_account(int su) const { return model_.value(su); }
    QString unit(int unit) const { return units_.value(unit); }
    bool has_output(int output) const { return outputs_.contains(output); }
    bool has_centre(int centre) const { return centres_.contains(centre); }
    bool has_account(int su, int au) const { return accounts_.contains(su * 1000 + au); }
    bool has_model_account(int su) const { return model_.contains(su); }
    bool has_unit(int unit) const { return units_.contains(unit); }

private:
    QHash<int, QString> outputs_, centres_, accounts_, model_, units_;
};

} // namespace morvel::ledger
