#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace morvel {

struct ModuleState;

// How a module program finds, lists and remembers its firm. The ledger core owns these rules;
// the shared main window reaches them through this, since the widget kit does not link the ledger.
struct FirmChoiceCalls {
    std::function<QString(ModuleState&)> restore;                  // the firm Morvel.ini names
    std::function<void(ModuleState&, const QString&)> choose;      // remembered in Morvel.ini
    std::function<QStringList(const QString& data_root)> list;     // the firm folders to pick from
};

} // namespace morvel
