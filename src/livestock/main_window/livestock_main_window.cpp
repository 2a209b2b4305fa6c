/*
 * Builds the livestock main window and joins the shared module window to the livestock code. The
 * menu table drives it: the same list makes the actions, places their buttons, bars the restricted
 * ones and tells which need a firm. The constructor keeps a fixed order: actions, firm header,
 * buttons, module set-up, restriction, then the remembered firm. The overrides supply what the
 * shared window cannot know: the need for a firm, the handler of a name and the opening of a
 * livestock session.
 */
#include "livestock/main_window/livestock_main_window.h"

#include "ledger/core/firm/firm_choice.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/main_window/livestock_help_topics.h"
#include "livestock/main_window/livestock_menu.h"
#include "livestock/main_window/livestock_menu_handlers.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "shared/core/signed_in_user.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/firm_header.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/main_window_parts.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace morvel::livestock {

LivestockMainWindow::LivestockMainWindow(const QString& program_path) : ModuleSessionWindow(ledger::firm_choice_calls()) {
    setObjectName(QStringLiteral("TForm1"));
    // While this constructor runs, metaObject() is this class's own, so the topics are filed under
    // LivestockMainWindow even if a derived window is being built.
    register_livestock_help_topics(QString::fromLatin1(metaObject()->className()));
    setWindowTitle(QStringLiteral("Morvel 340"));
    set_help_topic(this, QStringLiteral("zv"));
    addMenuActions(livestock_menu_actions());
    buildFirmHeader(QStringLiteral("Zvířata"));
    buildMenu();
    centre_on_first_show(this);

    configure_module(QStringLiteral("zv"), program_path);
    // Relies on two earlier steps: addMenuActions made the actions it disables, and
    // configure_module set up the module whose ini path it reads.
    applyRestriction();
    // Missing ledger files end the program but leave the firm chosen for the next start.
    keepsRefusedFirm_ = true;
    openRememberedFirm();
    setFixedSize(QSize(900, 640));
}

void LivestockMainWindow::buildMenu() {
    QWidget* body = buildMenuBody();
    background_->setToolTip(QStringLiteral("Poklepáním si změníš obrázek pozadí"));
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setHorizontalSpacing(24);
    QHash<int, QVBoxLayout*> columns;
    // Group box c stands in grid column c - 1, so gbSloupec1 is in grid column 0. Menu column 0,
    // used by acKonec, gets no box here.
    for (int c = 1; c <= 3; ++c) {
        auto* panel = new QGroupBox(body);
        panel->setObjectName(QStringLiteral("gbSloupec%1").arg(c));
        columns.insert(c, new QVBoxLayout(panel));
        grid->addWidget(panel, 0, c - 1, Qt::AlignTop);
    }
    QList<std::pair<QAction*, int>> buttons;
    for (const LivestockMenuAction& def : livestock_menu_actions()) buttons.append({action(def.name), def.column});
    place_menu_buttons(body, grid, columns, buttons, 1, 3);
}

void LivestockMainWindow::applyRestriction() {
    // Only the user the launcher handed over counts; "Konec" always stays.
    const ModuleRestriction restriction =
        ModuleRestriction::read(module_state().morvel_ini_path(), QStringLiteral("Zodoziv"), handed_over_user());
    for (const LivestockMenuAction& def : livestock_menu_actions())
        if (def.name != QLatin1String("acKonec")) action(def.name)->setEnabled(!restriction.disabled(def.name));
}

std::optional<bool> LivestockMainWindow::actionNeedsFirm(const QString& name) const {
    // An unknown name gives nullopt, which the caller can tell from false, the answer for an
    // action that works without a firm.
    const LivestockMenuAction* def = find_livestock_action(name);
    if (!def) return std::nullopt;
    return def->needsFirm;
}

void LivestockMainWindow::runHandler(const QString& name) { run_livestock_handler(name, *this); }

ModuleFirmOpening LivestockMainWindow::openModuleFirm(const std::function<void(const QString&)>& status) {
    const ModuleState& state = module_state();
    // The opening works on the window's own session_; only the refusal and the background picture
    // are passed back to the shared window.
    const LivestockOpening opening = open_livestock_firm(session_, state.data_root, state.install_root, status);
    return {opening.refusal, opening.backgroundPicture};
}

} // namespace morvel::livestock
