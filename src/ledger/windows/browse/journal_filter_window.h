#pragma once
#include "ledger/core/browse/journal_filter.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel {
class StoppableProgress;
}

namespace morvel::ledger {

class JournalBrowseWindow;
struct LedgerSession;

// "Filtr položek" (TForm42): ranges of the journal's columns, a text and the side. "Filtruj"
// copies the selected rows into a work table, shows them in the list (TForm43) and drops the
// table when the list closes; "Přerušit" or Esc stops a run and leaves no table behind.
class JournalFilterWindow : public QDialog {
    Q_OBJECT
public:
    explicit JournalFilterWindow(LedgerSession& session, QWidget* parent = nullptr);

    void filterIn(JournalBrowseWindow& browse);
    FilterEntry entry() const;
    StoppableProgress* progress() const { return progress_; }

public slots:
    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void clearFields();
    void runFilter();
    void setRunning(bool running);

    LedgerSession& session_;
    JournalBrowseWindow* browse_ = nullptr;
    std::array<QLineEdit*, filter_lines> from_{}, to_{};
    QLineEdit* text_;
    QRadioButton *bothSides_, *debitOnly_, *creditOnly_;
    QCheckBox* withOpening_;
    QPushButton *filterButton_, *backButton_, *clearButton_;
    StoppableProgress* progress_;
};

void open_journal_filter(JournalBrowseWindow& browse, LedgerSession& session);

} // namespace morvel::ledger
