/*
 * Builds the main window from the menu table and joins the session, the handlers and the firm
 * opening. The constructor lays out the buttons, configures the module and then opens the
 * remembered firm. An action is known by its name throughout: the menu table tells whether it
 * needs a firm, and the handler map runs it.
 */
#include "assets/main_window/asset_main_window.h"

#include "assets/core/firm/asset_firm_opening.h"
#include "assets/main_window/asset_help_topics.h"
#include "assets/main_window/asset_menu.h"
#include "assets/main_window/asset_menu_handlers.h"
#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/firm_header.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/main_window_parts.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace morvel::assets {

AssetMainWindow::AssetMainWindow(const QString& program_path) : ModuleSessionWindow(ledger::firm_choice_calls()) {
    setObjectName(QStringLiteral("TForm1"));
    register_asset_help_topics(QString::fromLatin1(metaObject()->className()));
    setWindowTitle(QStringLiteral("Morvel 340"));
    set_help_topic(this, QStringLiteral("ma"));
    addMenuActions(asset_menu_actions());
    buildFirmHeader(QStringLiteral("Majetek"));
    buildMenu();
    centre_on_first_show(this);

    // The module is configured before a firm is opened, because openModuleFirm reads the data and
    // install roots from the module state.
    configure_module(QStringLiteral("ma"), program_path);
    openRememberedFirm();
    setFixedSize(QSize(800, 541 + 60));
}

void AssetMainWindow::buildMenu() {
    QWidget* body = buildMenuBody();
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setHorizontalSpacing(24);
    QHash<int, QVBoxLayout*> groups;
    // Groups 1 to 3 stand in grid columns 0 to 2, so group 2 becomes gbSkupina2 in column 1.
    for (int g = 1; g <= 3; ++g) {
        auto* panel = new QGroupBox(asset_group_caption(g), body);
        panel->setObjectName(QStringLiteral("gbSkupina%1").arg(g));
        groups.insert(g, new QVBoxLayout(panel));
        grid->addWidget(panel, 0, g - 1, Qt::AlignTop);
    }
    QList<std::pair<QAction*, int>> buttons;
    for (const AssetMenuAction& def : asset_menu_actions()) buttons.append({action(def.name), def.group});
    place_menu_buttons(body, grid, groups, buttons, 1, 3);
}

// An empty result means the name is not in the table; false means a known action that runs without
// a firm, such as acKonec.
std::optional<bool> AssetMainWindow::actionNeedsFirm(const QString& name) const {
    const AssetMenuAction* def = find_asset_action(name);
    if (!def) return std::nullopt;
    return def->needsFirm;
}

void AssetMainWindow::runHandler(const QString& name) { run_asset_handler(name, *this); }

ModuleFirmOpening AssetMainWindow::openModuleFirm(const std::function<void(const QString&)>& status) {
    // The year is set first, since open_asset_firm works on the session that carries it.
    session_.year = firm_year(session_.firm);
    const ModuleState& state = module_state();
    const AssetOpening opening = open_asset_firm(session_, state.data_root, state.install_root, status);
    return {opening.refusal, opening.backgroundPicture};
}

void AssetMainWindow::closeEvent(QCloseEvent* event) {
    try {
        // A failed save is shown but does not stop the closing. The exception is caught here
        // because it must not leave a Qt event handler.
        if (session_.isOpen()) save_asset_control_record(session_);
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
    }
    QWidget::closeEvent(event);
}

} // namespace morvel::assets
