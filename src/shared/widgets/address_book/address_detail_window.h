#pragma once
#include "shared/core/address_book/address_entry.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

#include <optional>

class QAction;
class QPushButton;

namespace morvel {
namespace store {
class Database;
}

class RegisterWindow;
class TkvEdit;

// The address detail TFAdresyDet ("Adresa detail"): the partner's fields, the check memo and
// "Uložit"/"Storno"; beside the IČO "ARES" (the register lookup, only for a valid IČO) and
// "Registry" (the register's web page).
class AddressDetailWindow : public DetailDialog {
    Q_OBJECT
public:
    explicit AddressDetailWindow(QWidget* parent = nullptr);

    // Fills the fields; `editing` is the counter of the edited row, none when adding.
    void set_entry(store::Database& db, const AddressEntry& entry, std::optional<qint64> editing);
    AddressEntry entry() const;
    bool pridavam() const { return !editing_; }
    std::optional<qint64> editing() const { return editing_; }

    // Runs the check of the whole entry and shows its faults.
    void check_address_entry();
    // "ARES": asks the register and takes over what the user ticks.
    void ares();
    // "Registry": the register's web page for the IČO.
    void registry();
    RegisterWindow* register_window() const { return register_window_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TkvEdit* edit(const char* name) const;
    void place(TkvEdit* edit, int row, int column);

    store::Database* db_ = nullptr;
    std::optional<qint64> editing_;
    QAction* ares_;
    RegisterWindow* register_window_ = nullptr;
    bool filling_ = false;
};

} // namespace morvel
