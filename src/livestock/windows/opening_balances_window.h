#pragma once
#include "livestock/core/livestock_session.h"
#include "livestock/core/records/opening_balances.h"
#include "livestock/core/values/entry_stamp.h"
#include "shared/widgets/unsaved_guard.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace morvel::store {
class TableCursor;
class TableModel;
}

namespace morvel::livestock {

// The opening stock of the year: the fields of one save, the rows saved so far below them, and
// "Uložit", "Smazat" and "Zpět". The group-record window and the item-record window differ in
// the fields an animal needs (depreciation, its month, the inventory numbers).
class OpeningBalancesWindow : public QDialog {
    Q_OBJECT
public:
    ~OpeningBalancesWindow() override;
    // Opens the table afresh (the firm may have changed) and shows the window.
    int openWindow();
    QTableView* grid() const { return grid_; }
    QPlainTextEdit* numbers() const { return numbers_; }

    void reject() override;

protected:
    OpeningBalancesWindow(LivestockSession& session, bool items, QWidget* parent);

private:
    QLineEdit* field(const QString& name, const QString& label, int row, int column);
    OpeningInput input() const;
    QLineEdit* field_of(OpeningField f) const;
    void show_names();
    void show_price();
    void refill_numbers();
    void continue_numbers();
    void save();
    void remove();
    void clear_inputs();
    void reload_grid();

    LivestockSession& session_;
    const bool items_;
    EntryStamp stamp_;
    QLineEdit *category_, *stable_, *pieces_, *kg_, *crowns_;
    QLineEdit *accumulated_ = nullptr, *tax_accumulated_ = nullptr, *month_ = nullptr, *suffix_ = nullptr;
    QLabel *category_name_, *stable_name_, *price_ = nullptr;
    QPlainTextEdit* numbers_ = nullptr;
    QPushButton *save_, *delete_, *continue_ = nullptr;
    QTableView* grid_;
    std::unique_ptr<store::TableCursor> cursor_;
    store::TableModel* model_ = nullptr;
    UnsavedGuard guard_{this};
};

// TForm8 "Počáteční stavy hromadné evidence".
class GroupOpeningWindow : public OpeningBalancesWindow {
    Q_OBJECT
public:
    GroupOpeningWindow(LivestockSession& session, QWidget* parent = nullptr)
        : OpeningBalancesWindow(session, false, parent) {}
};

// TForm9 "Pořízení počátečních stavů položkové evidence".
class ItemOpeningWindow : public OpeningBalancesWindow {
    Q_OBJECT
public:
    ItemOpeningWindow(LivestockSession& session, QWidget* parent = nullptr)
        : OpeningBalancesWindow(session, true, parent) {}
};

} // namespace morvel::livestock
