#pragma once
#include "livestock/core/browse/movement_browse.h"
#include "livestock/core/livestock_session.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace morvel::livestock {

class MovementCorrectionWindow;

// TForm18 "Prohlížení pohybů": the selected movements with the current one in detail; takes back
// the latest movements ("Vypustit věty od kurzoru do konce souboru") and corrects one ("Opravit").
class MovementBrowseWindow : public QDialog {
    Q_OBJECT
public:
    MovementBrowseWindow(LivestockSession& session, QWidget* parent = nullptr);
    // Shows the rows in the order they were written, the last one current. `limited`: the
    // selection had some condition, so deleting is not allowed.
    int openBrowse(QList<MovementRow> rows, const QString& description, bool limited);

    QTableWidget* grid() const { return grid_; }
    void setOrder(int entry);
    void deleteToEnd();
    // The correction of a group movement, an entry or a removal; other rows have none.
    void correctCurrent();
    bool changed() const { return changed_; }

private:
    void fill_grid();
    void show_detail();
    int current_row() const;  // index into rows_, -1 for none

    LivestockSession& session_;
    QList<MovementRow> rows_;
    QList<int> order_;
    bool limited_ = false;
    bool changed_ = false;
    QTableWidget* grid_;
    QComboBox* order_box_;
    QPushButton *delete_, *correct_;
    QLabel* description_;
    QLabel *direction_, *kind_, *daz_;
    QHash<QString, QLabel*> detail_;
    MovementCorrectionWindow* correction_ = nullptr;
};

} // namespace morvel::livestock
