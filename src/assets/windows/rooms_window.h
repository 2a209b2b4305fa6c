#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/small_assets/small_asset_list.h"

#include "shared/widgets/unsaved_guard.h"

#include <QDialog>
#include <QHash>

class QAction;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace morvel::assets {

// "Místnost" (TForm38): number and name of one room; "Uložit" (F2) checks both.
class RoomDialog : public QDialog {
    Q_OBJECT
public:
    explicit RoomDialog(const QString& firm_label, QWidget* parent = nullptr);
    // Titled "Nový záznam", "Kopie záznamu" or "Oprava záznamu"; true when saved.
    bool edit(const QString& title, CodeListEntry& room);
    QLineEdit* numberEdit() const { return number_; }
    QLineEdit* nameEdit() const { return name_; }
    void reject() override;

private:
    void save();

    QString firmLabel_;
    QLineEdit *number_, *name_;
    UnsavedGuard guard_{this};
};

// "Místnosti" (TForm37): the rooms by number, their entry, copy, deletion and printed list.
class RoomsWindow : public QDialog {
    Q_OBJECT
public:
    RoomsWindow(AssetSession& session, QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }
    QAction* action(const QString& name) const { return actions_.value(name); }
    int rowCount() const;
    void openList();

    void addRoom();
    void changeRoom();
    void copyRoom();
    void deleteRoom();
    void printRooms();

private:
    QAction* addAction(const QString& name, const QString& caption, const QKeySequence& key, void (RoomsWindow::*run)());
    void reload(qint64 row);
    const CodeListEntry* current() const;
    // Stores the room; "Údaje se nepodařilo uložit." when that fails, and nothing changes.
    qint64 store(const CodeListEntry& room);

    AssetSession& session_;
    QTableView* grid_;
    QStandardItemModel* model_;
    QList<CodeListEntry> rooms_;
    QHash<QString, QAction*> actions_;
    RoomDialog* dialog_ = nullptr;
};

// The room list's template print ("ma_seznam_mistnosti"): the rooms by number and the firm.
void print_room_list(AssetSession& session, QWidget* parent);

} // namespace morvel::assets
