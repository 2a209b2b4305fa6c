#pragma once
#include "ledger/core/saldo/letters/partner_letters.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace morvel {
class DateField;
class StoppableProgress;
}

namespace morvel::ledger {

struct LedgerSession;
class LetterLinesPanel;

// The twin windows of the letters to customers: the confirmation of balances and the payment
// reminder. Each run reads the saldokonto rows afresh, so an earlier interrupted run of another
// output never stops it.
class PartnerLetterWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the window for the firm that is open now.
    void open();
    // "Náhled".
    void preview();
    PartnerLetterRequest request() const;

protected:
    PartnerLetterWindow(LetterKind kind, LedgerSession& session, QWidget* parent);
    void done(int result) override;

private:
    QWidget* limitsBox();
    QWidget* excludedBox();
    QString caption() const;

    LetterKind kind_;
    LedgerSession& session_;
    QLineEdit *from_, *to_;
    QLineEdit* month_ = nullptr;      // confirmation
    DateField* dueBy_ = nullptr;      // reminder
    QLineEdit* address_ = nullptr;    // reminder
    QLineEdit* place_;
    std::array<QLineEdit*, 6> excluded_{};
    LetterLinesPanel* lines_;
    StoppableProgress* progress_;
    QPushButton* previewButton_;
};

// TForm81 "Odsouhlasení pohledávek".
class ConfirmationWindow : public PartnerLetterWindow {
    Q_OBJECT
public:
    ConfirmationWindow(LedgerSession& session, QWidget* parent);
};

// TForm92 "Upomínky".
class ReminderWindow : public PartnerLetterWindow {
    Q_OBJECT
public:
    ReminderWindow(LedgerSession& session, QWidget* parent);
};

} // namespace morvel::ledger
