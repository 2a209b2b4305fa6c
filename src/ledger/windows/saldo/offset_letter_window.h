#pragma once
#include "ledger/core/saldo/letters/letter_report_parts.h"
#include "ledger/core/saldo/offsets/offset_items.h"

#include <QDialog>

class QLineEdit;

namespace morvel::ledger {

struct LedgerSession;
class LetterLinesPanel;

// TForm88 "Text dopisu pro zápočet": the offset letter's lines and place, and its print.
class OffsetLetterWindow : public QDialog {
    Q_OBJECT
public:
    OffsetLetterWindow(LedgerSession& session, QWidget* parent);

    // Opens the window for the chosen lines of both sides and the partner's address.
    void open(const std::vector<OffsetItem>& receivables, const std::vector<OffsetItem>& payables,
              const AddressLines& addressee);
    // "Tisk": the letter previewed, then the lines written into the firm's file.
    void print();
    LetterLinesPanel* lines() const { return lines_; }
    QLineEdit* place() const { return place_; }

private:
    LedgerSession& session_;
    LetterLinesPanel* lines_;
    QLineEdit* place_;
    std::vector<OffsetItem> receivables_, payables_;
    AddressLines addressee_;
};

} // namespace morvel::ledger
