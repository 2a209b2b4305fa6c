#pragma once
#include "ledger/core/check/full_check.h"
#include "platform/printing/printer_output.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace morvel {
class StoppableProgress;
}

namespace morvel::ledger {

struct LedgerSession;

// "Kontrola dat" (TForm22): runs the full check with a progress bar and "Přerušit", shows the
// four result lists, prints them on the default printer and opens the database check.
class FullCheckWindow : public QDialog {
    Q_OBJECT
public:
    explicit FullCheckWindow(LedgerSession& session, QWidget* parent = nullptr);

    FullCheckOptions options() const;
    QListWidget* list(int index) const { return lists_[index]; }
    StoppableProgress* progress() const { return progress_; }
    // Where the direct print goes; tests print into a PDF file.
    report::PrintOptions printOptions;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void runCheck();
    void printDirectly();
    void showLists(const FullCheckLists& lists);
    void setRunning(bool running);

    LedgerSession& session_;
    QRadioButton *summarised_, *itemByItem_, *noAccounts_;
    QCheckBox *doubleEntry_, *openItemDates_, *calcUnits_;
    std::array<QListWidget*, 4> lists_{};
    QPushButton *checkButton_, *printButton_, *databaseButton_, *backButton_;
    StoppableProgress* progress_;
    FullCheckOptions ranWith_;
};

// The main menu's "Úplná kontrola": the validation lists read anew, then the window.
void open_full_check(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
