#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace morvel::livestock {

// TForm25 "Položkové seznamy zvířat": the animals held at a month's end (item list, inventory
// sheet, tax data, recapitulation of the breeding herd) and those entered or removed in months.
class ItemListsWindow : public QDialog {
    Q_OBJECT
public:
    ItemListsWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void printItemList(int kind);  // ItemListKind
    void printRecapitulation();
    void printMoved(bool removed);

private:
    void judgeMonth();

    LivestockSession& session_;
    QLineEdit* month_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* stable_;
    QComboBox* sorting_;
    QLineEdit* months_from_;
    QLineEdit* months_to_;
    QLineEdit* moved_from_;
    QLineEdit* moved_to_;
    QLineEdit* moved_stable_;
    QComboBox* moved_sorting_;
    QLineEdit* heading_;
    QList<QPushButton*> month_buttons_;
};

} // namespace morvel::livestock
