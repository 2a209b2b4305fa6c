#pragma once
#include "livestock/core/browse/movement_browse.h"
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace morvel {
class DateField;
}

namespace morvel::livestock {

// TForm49 "Oprava věty hromadné/položkové evidence": movement, date, document, text, holding and
// (for an animal) inventory number of one group movement, entry or removal.
class MovementCorrectionWindow : public QDialog {
    Q_OBJECT
public:
    MovementCorrectionWindow(LivestockSession& session, QWidget* parent = nullptr);
    // Shows the row; true when the correction was written (into `row` as well).
    bool correct(MovementRow& row);

private:
    void save();
    void show_movement_name();

    LivestockSession& session_;
    MovementRow* row_ = nullptr;
    QLabel *category_, *stable_, *original_, *movement_name_;
    QLineEdit *movement_, *document_, *text_, *partner_, *number_;
    DateField* date_;
};

} // namespace morvel::livestock
