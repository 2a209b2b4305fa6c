#include "stock/main_window/stock_main_window.h"

#include "stock/main_window/stock_help_topics.h"
#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/firm_header.h"
#include "shared/widgets/main_window_parts.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/program_frame.h"
#include "stock/core/firm/stock_firm_opening.h"
#include "stock/main_window/stock_menu.h"
#include "stock/main_window/stock_menu_handlers.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace morvel::stock {

StockMainWindow::StockMainWindow(const QString& program_path) : ModuleSessionWindow(ledger::firm_choice_calls()) {
    setObjectName(QStringLiteral("TForm1"));
    register_stock_help_topics(QString::fromLatin1(metaObject()->className()));
    setWindowTitle(QStringLiteral("Morvel 340"));
    set_help_topic(this, QStringLiteral("za"));
    addMenuActions(stock_menu_actions());
    buildFirmHeader(QStringLiteral("Zásoby"));
    buildMenu();
    centre_on_first_show(this);

    configure_module(QStringLiteral("za"), program_path);
    openRememberedFirm();
    setFixedSize(QSize(800, 541 + 60));
}

void StockMainWindow::buildMenu() {
    QWidget* body = buildMenuBody();
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setHorizontalSpacing(24);
    QHash<int, QVBoxLayout*> groups;
    const QPoint places[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int g = 1; g <= 4; ++g) {
        auto* panel = new QGroupBox(body);
        panel->setObjectName(QStringLiteral("gbSkupina%1").arg(g));
        groups.insert(g, new QVBoxLayout(panel));
        grid->addWidget(panel, places[g - 1].y(), places[g - 1].x(), g == 3 ? 2 : 1, 1, Qt::AlignTop);
    }
    QList<std::pair<QAction*, int>> buttons;
    for (const StockMenuAction& def : stock_menu_actions()) buttons.append({action(def.name), def.group});
    place_menu_buttons(body, grid, groups, buttons, 2, 2);
}

std::optional<bool> StockMainWindow::actionNeedsFirm(const QString& name) const {
    const StockMenuAction* def = find_stock_action(name);
    if (!def) return std::nullopt;
    return def->needsFirm;
}

void StockMainWindow::runHandler(const QString& name) { run_stock_handler(name, *this); }

ModuleFirmOpening StockMainWindow::openModuleFirm(const std::function<void(const QString&)>& status) {
    session_.year = firm_year(session_.firm);
    const ModuleState& state = module_state();
    const StockOpening opening = open_stock_firm(session_, state.data_root, state.install_root, status);
    return {opening.refusal, opening.backgroundPicture};
}

} // namespace morvel::stock
