#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel::livestock {

struct LivestockSession;

// "Plán odpisů" (TForm55): the breeding herd's depreciation plan by accounting or tax groups.
class DepreciationPlanWindow : public QDialog {
    Q_OBJECT
public:
    DepreciationPlanWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void preview();

private:
    LivestockSession& session_;
    QRadioButton *byAccounting_, *byTax_;
    QPushButton* preview_;
};

// "Roční daňové odpisy" (TForm51): the annual tax depreciation list within the limits typed.
class HerdTaxListWindow : public QDialog {
    Q_OBJECT
public:
    HerdTaxListWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void preview();

private:
    LivestockSession& session_;
    QLineEdit* edits_[6];
    QComboBox* order_;
    QPushButton* preview_;
};

} // namespace morvel::livestock
