#pragma once
#include "ledger/core/browse/journal_search.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace morvel::ledger {

class JournalBrowseWindow;
struct LedgerSession;

// "HLEDÁME  POLOŽKU" (TForm41): the fields and options of the search, kept between uses. A search
// leaves the browse on the row found, or says that none was found.
class JournalSearchWindow : public QDialog {
    Q_OBJECT
public:
    explicit JournalSearchWindow(LedgerSession& session, QWidget* parent = nullptr);

    // Shows the window over the browse; the browse's cursor is the one searched.
    void searchIn(JournalBrowseWindow& browse);
    JournalSearch entry() const;

protected:
    bool event(QEvent* event) override;

private:
    void updateSearchButton();
    void clearFields();
    void runSearch();

    LedgerSession& session_;
    JournalBrowseWindow* browse_ = nullptr;
    std::array<QLineEdit*, search_number_fields> numbers_{};
    QLineEdit* text_;
    QRadioButton *fromStart_, *fromCursor_;
    QRadioButton *bothSides_, *debitOnly_, *creditOnly_;
    QRadioButton *currentYear_, *openingState_, *bothPeriods_;
    QPushButton* searchButton_;
    QLabel* notice_;
};

void open_journal_search(JournalBrowseWindow& browse, LedgerSession& session);

} // namespace morvel::ledger
