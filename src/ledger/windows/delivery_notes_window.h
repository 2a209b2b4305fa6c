#pragma once
#include "ledger/core/entry/delivery_notes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::ledger {

class ListGrid;
struct LedgerSession;

// "Hledáme dodací listy ve skladové evidenci" (TForm53): the movements of one delivery note or
// the list of all notes, and the chosen value put into the entry's grid.
class DeliveryNotesWindow : public QDialog {
    Q_OBJECT
public:
    DeliveryNotesWindow(LedgerSession& session, QWidget* parent = nullptr);

    // Shows the window; true when a value went into `grid`.
    bool choose(PostingGrid& grid);
    void listItems();
    void listNotes();

private:
    void transfer(double value);

    LedgerSession& session_;
    PostingGrid* grid_target_ = nullptr;
    bool transferred_ = false;
    bool list_mode_ = false;
    double total_ = 0;
    QList<DeliveryNote> notes_;
    QLineEdit* edDodList_;
    QLabel *lbSeznam_, *lbCelkem_;
    QPushButton *btPolozky_, *btSeznam_, *btDosadCelkem_, *btDosadList_;
    ListGrid *gridItems_, *gridNotes_;
};

} // namespace morvel::ledger
