#pragma once
#include "livestock/core/browse/card_browse.h"
#include "livestock/core/browse/movement_browse.h"
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace morvel {
class DateField;
}

namespace morvel::livestock {

class CardBrowseWindow;
class MovementBrowseWindow;

// TForm17 "Prohlížení inventárních karet a pohybů": the selection of the animals' cards and of the
// movements to browse. Each display copies what it selects into memory for its browse; no work
// table is written into the livestock folder.
class BrowsingWindow : public QDialog {
    Q_OBJECT
public:
    BrowsingWindow(LivestockSession& session, QWidget* parent = nullptr);
    int openWindow();

    CardLimits cardLimits() const;
    MovementLimits movementLimits() const;
    // Whether any of the ten movement fields holds something.
    bool anyMovementLimit() const;
    // After a browse that changed the records (the movement entry window then reads its stock again).
    bool recordsChanged() const { return records_changed_; }

    void showCards();
    void showMovements();

private:
    void loading(bool on);
    QLineEdit* number_field(const QString& name, int length);

    LivestockSession& session_;
    QLineEdit *period_, *category_from_, *category_to_, *entry_movement_, *removal_movement_;
    QLineEdit *entry_doc_from_, *entry_doc_to_, *removal_doc_from_, *removal_doc_to_, *number_from_, *number_to_;
    DateField* day_;
    QLineEdit *month_from_, *month_to_, *mcat_from_, *mcat_to_, *movement_from_, *movement_to_, *doc_from_, *doc_to_;
    DateField *date_from_, *date_to_;
    QPushButton *cards_, *movements_, *stop_;
    QProgressBar* progress_;
    bool stopped_ = false;
    bool records_changed_ = false;
    CardBrowseWindow* card_browse_ = nullptr;
    MovementBrowseWindow* movement_browse_ = nullptr;
};

} // namespace morvel::livestock
