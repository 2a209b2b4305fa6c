#pragma once
#include "livestock/core/entry/group_entry.h"
#include "livestock/core/entry/group_transfer.h"
#include "livestock/core/livestock_session.h"
#include "livestock/core/records/record_writer.h"

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace morvel {
class DateField;
}

namespace morvel::livestock {

class BrowsingWindow;
class EntryPanel;
class StockViewWindow;

// TForm14 "Zadávání pohybů" of one entry month: the user picks an animal group, a category with
// one of its stables and a movement, fills the panel the movement needs and writes it by F2. The
// panel is checked on every change; the write button stands where the check list would be, so
// the user sees either what is missing or the way to write it. The stock defaults follow every
// row written.
class MovementEntryWindow : public QDialog {
    Q_OBJECT
public:
    MovementEntryWindow(LivestockSession& session, QWidget* parent = nullptr);
    ~MovementEntryWindow() override;
    // Shows the window for the month with the stock and herd numbers the start window built.
    int openWindow(int month, const StockList& stock, const QStringList& herd_numbers);

    RecordWriter* writer() { return writer_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void browse_records();
    struct GroupPanel;
    GroupPanel* build_group_panel(int panel, const QString& title);
    void choose_group();
    void choose_category();
    void choose_movement();
    void show_defaults();
    void prepare_group_panel(GroupPanel& p);
    void fill_panel_entry(GroupPanelEntry& f, const GroupPanel& p) const;
    GroupEntryForm group_form(const GroupPanel& p) const;
    GroupTransferForm transfer_form(const GroupPanel& p) const;
    void choose_target_category(GroupPanel& p);
    void fill_numbers(GroupPanel& p);
    void continue_numbers(GroupPanel& p);
    void run_check();
    void write();
    bool unwritten_input() const;
    void hide_after(int level);
    GroupPanel* active_panel() const;
    EntryPanel* active_entry() const;
    void prepare_entry_panel(EntryPanel& p);
    void choose_entry_target(EntryPanel& p);
    void check_entry(EntryPanel& p);
    void write_entry(EntryPanel& p);
    // A movement of the register without its "odkud-kam" is written only when the clerk agrees.
    bool unreported_event_kept(QLineEdit* partner);
    bool month_kept(QLineEdit* date_field);
    void pick_partner(QLineEdit* field);
    void fill_stables(QComboBox* box, int category);
    void show_stock(int view);

    LivestockSession& session_;
    std::unique_ptr<RecordWriter> writer_;
    BrowsingWindow* browsing_ = nullptr;
    int month_ = 0;
    int category_ = 0;
    int stable_ = 0;
    int movement_ = 0;
    int panel_ = 0;
    // Survive closing and reopening the window within one run of the program.
    QString last_date_, last_document_;

    QLabel* heading_;
    QListWidget* groups_;
    QListWidget* categories_;
    QListWidget* movements_;
    QGroupBox* category_box_;
    QGroupBox* movement_box_;
    QGroupBox* defaults_box_;
    QLabel* pieces_;
    QLabel* kilograms_;
    QLabel* crowns_;
    QLabel* average_;
    QStackedWidget* pages_;
    std::vector<std::unique_ptr<GroupPanel>> group_panels_;
    std::vector<EntryPanel*> entry_panels_;
    QLabel* wait_;
    QPushButton* by_category_stables_;
    QPushButton* by_categories_;
    StockViewWindow* group_view_ = nullptr;
    StockViewWindow* category_view_ = nullptr;
    QGroupBox* check_box_;
    QListWidget* check_list_;
    QPushButton* write_;
};

} // namespace morvel::livestock
