/*
 * Maps the name of a menu action to the code that carries it out. Most entries fetch a task window
 * through kept_window with the current session and then run it; the others close the program or
 * start the transfer. run_asset_handler looks the name up and calls the entry, or shows the
 * fallback answer when there is none.
 */
#include "assets/main_window/asset_menu_handlers.h"

#include "assets/core/transfer/register_transfer.h"
#include "assets/main_window/asset_main_window.h"
#include "shared/widgets/kept_window.h"
#include "assets/windows/asset_posting_window.h"
#include "assets/windows/asset_prints_window.h"
#include "assets/windows/asset_register_window.h"
#include "assets/windows/asset_year_end_window.h"
#include "assets/windows/persons_groups_window.h"
#include "assets/windows/rooms_window.h"
#include "assets/windows/small_asset_prints_window.h"
#include "assets/windows/small_asset_views_window.h"
#include "assets/windows/small_assets_window.h"
#include "assets/windows/stocktaking_window.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/program_frame.h"

#include <QHash>
#include <QInputDialog>
#include <functional>

namespace morvel::assets {

namespace {

using AssetHandler = std::function<void(AssetMainWindow&)>;

// The password is asked in a masked field and never kept.
std::optional<QString> ask_transfer_password(QWidget* parent) {
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, QStringLiteral("zadání hesla"), QStringLiteral("Zadejte heslo"),
                                                QLineEdit::Password, QString(), &ok);
    // A cancelled prompt gives no value, while OK on an empty field gives an empty string, so the
    // caller can tell the two apart.
    return ok ? std::optional<QString>(typed) : std::nullopt;
}

// The map is built once, on first use. Its handlers take the main window as an argument and
// capture nothing outside, so the static map never holds on to a window.
const QHash<QString, AssetHandler>& asset_handlers() {
    static const QHash<QString, AssetHandler> map{
        {QStringLiteral("acKonec"), [](AssetMainWindow& w) { w.close(); }},
        {QStringLiteral("acDmAktualizace"),
         [](AssetMainWindow& w) {
             AssetRegisterWindow& list = kept_window<AssetRegisterWindow>(w, w.session());
             // The list is filled before exec, which returns only after the dialog has closed; the
             // small assets, rooms and persons entries keep the same order.
             list.openList();
             list.exec();
         }},
        {QStringLiteral("acDmZuctovani"),
         [](AssetMainWindow& w) { kept_window<AssetPostingWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acDmTisk"),
         [](AssetMainWindow& w) { kept_window<AssetPrintsWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acDdmAktualizace"),
         [](AssetMainWindow& w) {
             SmallAssetsWindow& list = kept_window<SmallAssetsWindow>(w, w.session());
             list.openList();
             list.exec();
         }},
        {QStringLiteral("acDdmVybery"),
         [](AssetMainWindow& w) {
             SmallAssetViewsWindow& views = kept_window<SmallAssetViewsWindow>(w, w.session());
             // The views window starts on the rooms list each time, whatever was chosen in it
             // before.
             views.choose(CodeListKind::Rooms);
             views.exec();
         }},
        {QStringLiteral("acDdmMistnosti"),
         [](AssetMainWindow& w) {
             RoomsWindow& rooms = kept_window<RoomsWindow>(w, w.session());
             rooms.openList();
             rooms.exec();
         }},
        {QStringLiteral("acDdmOsobySkupiny"),
         [](AssetMainWindow& w) {
             PersonsGroupsWindow& lists = kept_window<PersonsGroupsWindow>(w, w.session());
             lists.openLists();
             lists.exec();
         }},
        {QStringLiteral("acDdmTisk"),
         [](AssetMainWindow& w) { kept_window<SmallAssetPrintsWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acInventurniSoupis"),
         [](AssetMainWindow& w) { kept_window<StocktakingWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acRocniPrevody"),
         [](AssetMainWindow& w) { kept_window<AssetYearEndWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acPrevodDaz2Dhim"),
         [](AssetMainWindow& w) {
             // The prompt is passed as a callback, so the transfer itself decides when to ask for
             // the password. The returned text is for the user; an empty one shows no message.
             const QString told = guarded_transfer(w.session().database(), module_state().morvel_ini_path(),
                                                   [&w] { return ask_transfer_password(&w); });
             if (!told.isEmpty()) inform_user(told);
         }},
    };
    return map;
}

} // namespace

void run_asset_handler(const QString& name, AssetMainWindow& window) {
    // The key must equal the action name in the menu table. A menu row added without an entry here
    // still gets its button, but pressing it ends in the fallback.
    const auto found = asset_handlers().find(name);
    if (found == asset_handlers().end()) {
        show_not_available(&window);
        return;
    }
    found.value()(window);
}

} // namespace morvel::assets
