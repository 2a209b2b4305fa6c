#pragma once
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace morvel::ledger {

struct LedgerSession;

// "Výběr souvztažnosti" (TForm83): asks for the number of an account-pair template, or lets the
// user pick one in the templates window, for the journal entry to copy into its grid.
class AccountPairChoiceWindow : public QDialog {
    Q_OBJECT
public:
    AccountPairChoiceWindow(LedgerSession& session, QWidget* parent);

    // Shows the window modally; the chosen template number, nothing when the user went back.
    std::optional<int> choose();

private:
    LedgerSession& session_;
    QLineEdit* number_ = nullptr;
    QPushButton* dosadit_ = nullptr;
    std::optional<int> chosen_;
};

} // namespace morvel::ledger
