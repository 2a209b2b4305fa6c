#pragma once
#include "ledger/core/outputs/universal_output_entries.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QRadioButton;

namespace morvel::ledger {

struct LedgerSession;

// "Univerzální výstup" (TForm69): limits on thirteen journal fields, a text and a side, four
// sort keys and four subtotal levels; "Položkový" prints the rows with subtotals, "Sumární" the
// subtotals alone. The entries stay filled between uses.
class UniversalOutputWindow : public QDialog {
    Q_OBJECT

public:
    explicit UniversalOutputWindow(LedgerSession& session, QWidget* parent = nullptr);

    UniversalEntries entries() const;
    // The run of a button: false when the entries stopped it (the message was shown).
    bool run(bool itemised);

private:
    QWidget* build_filter();
    QWidget* build_order();
    void clear_limits();

    LedgerSession& session_;
    std::array<QLineEdit*, 13> from_{}, to_{};
    QLineEdit* text_;
    QLineEdit* title_;
    std::array<QRadioButton*, 3> side_{};
    std::array<QLineEdit*, 4> sort_{}, groups_{};
};

} // namespace morvel::ledger
