#pragma once
#include "ledger/core/entry/book_pick.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace morvel::ledger {

class ListGrid;
struct LedgerSession;

// "Kniha přijatých faktur číslo n" (TForm120): the received-invoice book filtered and sorted; "Vybrat"
// copies the chosen invoice into the entry, which marks the row when its document is written.
class BookPickWindow : public QDialog {
    Q_OBJECT
public:
    BookPickWindow(LedgerSession& session, QWidget* parent = nullptr);

    // Unposted rows by order number, the cursor on the last; the picked row when "Vybrat" filled `doc`.
    PickedBookRow pick(int book, EntryDocument& doc);
    void reload();
    void vybrat();

private:
    void show_payments(int row);

    LedgerSession& session_;
    int book_ = 0;
    EntryDocument* doc_ = nullptr;
    PickedBookRow picked_;
    QList<store::Record> rows_;
    QComboBox *scTridit_, *scZobrazit_;
    QLineEdit *edPoradi_, *edCislo_, *edCastka_, *edDodavatel_;
    QRadioButton *rbPoradove_, *rbSkutecne_;
    QLabel* lbZaplaceno_;
    ListGrid* grid_;
};

} // namespace morvel::ledger
