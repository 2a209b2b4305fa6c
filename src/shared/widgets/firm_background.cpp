#include "shared/widgets/firm_background.h"

#include "shared/core/accounting_values.h"
#include "shared/core/module_state.h"

#include <QFileDialog>
#include <QPixmap>

namespace morvel {

void choose_firm_background(QLabel* picture) {
    const ModuleState& state = module_state();
    const QString file = QFileDialog::getOpenFileName(
        picture, QStringLiteral("Vyberte pozadí pro firmu %1 (optimální velikost 800x500).").arg(state.current_firm),
        state.templates_folder, QStringLiteral("Obrázky pozadí (*.jpg *.JPG *.jpeg)"));
    if (file.isEmpty()) return;
    picture->setPixmap(QPixmap(file));
    write_accounting_value(QStringLiteral("pozadi"), file);
}

} // namespace morvel
