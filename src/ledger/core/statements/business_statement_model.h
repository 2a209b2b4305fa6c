#pragma once
#include <QString>

namespace morvel::ledger {

// The model structure of the business statements: the statutory rows of the full balance sheet
// and profit-and-loss statement with the usual accounts of the Czech chart behind them.
inline const QString statement_model_name = QStringLiteral("VykazyH_2016");

// Writes the model as the table `name` (VykazyH_2016, VykazyH_<year>) into `folder` when no
// such table is there, or when the one there is the model an earlier version wrote, which left
// accounts of the model chart in no row; true when it wrote one. The file is built under a
// temporary name first and renamed over the old one.
bool write_statement_model(const QString& folder, const QString& name);

} // namespace morvel::ledger
