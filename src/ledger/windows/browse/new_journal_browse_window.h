#pragma once
#include <QDialog>

#include <memory>

class QLabel;
class QTableView;

namespace morvel::store {
class TableCursor;
class TableModel;
}

namespace morvel::ledger {

struct LedgerSession;

// The new-style browse (TForm188) of the main menu's "nové": the journal's rows in their stored
// order, read only, with their count above; it offers no actions. The journal is read while the
// window shows and let go when it closes.
class NewJournalBrowseWindow : public QDialog {
    Q_OBJECT
public:
    explicit NewJournalBrowseWindow(LedgerSession& session, QWidget* parent = nullptr);
    ~NewJournalBrowseWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    LedgerSession& session_;
    QLabel* count_ = nullptr;
    QTableView* grid_ = nullptr;
    std::unique_ptr<store::TableCursor> cursor_;
    std::unique_ptr<store::TableModel> model_;
};

// acProhlizeniNove
void open_new_journal_browse(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
