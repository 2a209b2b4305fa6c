#pragma once
#include "ledger/core/saldo/letters/letter_report_parts.h"
#include "ledger/core/saldo/offsets/offset_items.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel {
class DateField;
class StoppableProgress;
}

namespace morvel::ledger {

struct LedgerSession;

// TForm86 "Zápočty": a customer's receivables offset against a supplier's payables. The left side
// is what we are to receive, the right side what we are to pay.
class OffsetWindow : public QDialog {
    Q_OBJECT
public:
    OffsetWindow(LedgerSession& session, QWidget* parent);

    void open();
    void load();  // "Pracuj"
    void choose(int side);    // "Vybrat"
    void unchoose(int side);  // "Zrušit výběr"
    void changeAmount(int side);  // "Změnit koruny"
    void post();  // "Účtovat zápočet"
    void letter();  // "Dopis"

    const std::vector<OffsetItem>& chosen(int side) const { return sides_[size_t(side)].chosen; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    struct Side {
        std::vector<OffsetItem> open, chosen;
        QListWidget *openList = nullptr, *chosenList = nullptr;
        QLabel *address = nullptr, *total = nullptr, *count = nullptr;
        QPushButton *change = nullptr;
        AddressLines lines;
    };
    QWidget* sideBox(int side);
    void showAddress(int side, const QString& number);
    void refreshSide(int side);
    void refreshButtons();
    void setLoaded(bool loaded);
    void clearLists();
    double total(int side) const;

    LedgerSession& session_;
    QLineEdit *month_, *document_, *customer_, *supplier_;
    DateField* date_;
    std::array<Side, 2> sides_;
    QPushButton *work_, *post_, *letter_, *back_;
    StoppableProgress* progress_;
};

void open_offsets(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
