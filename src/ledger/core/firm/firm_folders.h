#pragma once
#include "shared/core/firm_folders.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace morvel::ledger {

// The firm folders of the data root by their real names, sorted without regard to case.
// `between_entries` runs after each entry of the data root, so a window stays responsive.
QStringList list_firm_folders(const QString& data_root, const std::function<void()>& between_entries = {});

// The real spelling of the firm folder under the data root ("firma26" for "FIRMA26");
// the name as given when there is no such folder.
QString real_firm_name(const QString& data_root, const QString& firm);

// A foreign-currency ledger folder: the firm name, in capitals, begins with "CM".
bool cizi_mena(const QString& firm);

} // namespace morvel::ledger
