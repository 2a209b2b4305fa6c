#include "shared/widgets/missing_folder_offer.h"

#include "shared/core/module_state.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace morvel {

bool offer_outputs_folder(QLineEdit* edit) {
    const QString typed = edit->text().trimmed();
    if (typed.isEmpty() || QFileInfo(typed).isDir() || module_state().outputs_folder.isEmpty()) return false;
    edit->setText(QDir::toNativeSeparators(module_state().outputs_folder));
    edit->selectAll();
    return true;
}

} // namespace morvel
