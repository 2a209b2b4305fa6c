#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace morvel::livestock {

// TForm23 "Statistika pohybů": the movements of a period of months and of the year to its end.
class MovementStatisticsWindow : public QDialog {
    Q_OBJECT
public:
    MovementStatisticsWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void preview();

private:
    LivestockSession& session_;
    QLineEdit* month_from_;
    QLineEdit* month_to_;
    QLineEdit* stable_from_;
    QLineEdit* stable_to_;
    QPushButton* preview_;
};

} // namespace morvel::livestock
