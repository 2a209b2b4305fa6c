#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace morvel::livestock {

// TForm46 "Souboru UE skotu": the prepared report's events in one of four orders.
class CattleReportBrowseWindow : public QDialog {
    Q_OBJECT
public:
    CattleReportBrowseWindow(LivestockSession& session, QWidget* parent = nullptr);
    void browse();

private:
    void fill();

    LivestockSession& session_;
    QTableWidget* grid_;
    QList<QRadioButton*> orders_;
};

// TForm43 "Ústřední evidence skotu": A prepares the month's report and marks the animals, B writes
// UEskot.txt and archives it, C clears the marks of a report day.
class CattleRegisterWindow : public QDialog {
    Q_OBJECT
public:
    CattleRegisterWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();

    void prepare();      // step A
    void browse();
    void preview();
    void writeFile();    // step B
    void cancelDay();    // step C

private:
    void judgeButtons();
    void storeSettings();

    LivestockSession& session_;
    QLineEdit* month_;
    QLineEdit* dayFrom_;
    QLineEdit* dayTo_;
    QLineEdit* categoryFrom_;
    QLineEdit* categoryTo_;
    QLineEdit* birth1_;
    QLineEdit* birth2_;
    QLineEdit* folder_;
    QLineEdit* cancelDay_;
    QPushButton* prepare_;
    QPushButton* browse_;
    QPushButton* preview_;
    QPushButton* write_;
    QPushButton* cancel_;
};

} // namespace morvel::livestock
