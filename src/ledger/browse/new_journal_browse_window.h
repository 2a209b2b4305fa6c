#pragma once
#include <QDialog>

namespace morvel::ledger {

struct LedgerSession;

// The new-style browse (TForm188) of the main menu's "nové": two panels over a grid that has no
// statement yet, so it stays empty; it offers no actions.
class NewJournalBrowseWindow : public QDialog {
    Q_OBJECT
public:
    explicit NewJournalBrowseWindow(LedgerSession& session, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    LedgerSession& session_;
};

// acProhlizeniNove
void open_new_journal_browse(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
