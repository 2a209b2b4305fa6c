#pragma once
#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QTableView;
class QToolButton;

namespace morvel::store {
class Database;
class TableCursor;
class TableModel;
} // namespace morvel::store

namespace morvel::ledger {

struct LedgerSession;

// "Prohlížení účetních záznamů" (TForm13): every journal row in a read-only grid, in one of eleven
// orders. It owns the ledger's one journal cursor, through which the entry, the search, the filter
// and the correction reach the journal.
class JournalBrowseWindow : public QDialog {
    Q_OBJECT
public:
    explicit JournalBrowseWindow(LedgerSession& session, QWidget* parent = nullptr);
    ~JournalBrowseWindow() override;

    // The journal cursor, opened when closed (or opened on another firm's folder).
    store::TableCursor& journal();
    bool isJournalOpen() const { return cursor_ != nullptr; }
    void closeJournal();
    // The main menu shows the window in row-number order without the correction.
    void useRowOrder();
    void setCorrectionOffered(bool offered);

    // The windows the buttons open (tests put their own in place).
    std::function<void()> openCorrection, openSearch, openFilter;

    QTableView* grid() const { return grid_; }
    store::TableModel* model() const { return model_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_cbTrideni_activated(int item);

private:
    void prepareShow();
    void selectCursorRow();
    void currentRowChanged(int row);
    void updateCorrection();
    void runAndRefocus(const std::function<void()>& open, bool rowsChanged);

    LedgerSession& session_;
    store::Database* openedOn_ = nullptr;
    bool fresh_ = false; // opened since the last show: its rows are current
    std::unique_ptr<store::TableCursor> cursor_;
    std::unique_ptr<store::TableModel> model_;
    QTableView* grid_;
    QComboBox* sortList_;
    QLabel* countLabel_;
    QAction* acUpravit_;
    QToolButton* upravit_;
};

// The main menu's "Prohlížení": row-number order, no correction.
// (open_journal_browse in ledger_windows.h)
// The journal entry's "Prohlížet" (F7): the window as it stands, with the correction.
void open_journal_browse_from_entry(QWidget* owner, LedgerSession& session);
// The ledger's journal cursor for the windows that read or append through it.
store::TableCursor& ledger_journal(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
