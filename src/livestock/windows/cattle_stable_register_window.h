#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace morvel::livestock {

// TForm61 "Stájový registr skotu": the cattle of one stable through the template of that name.
class CattleStableRegisterWindow : public QDialog {
    Q_OBJECT
public:
    CattleStableRegisterWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void preview();

private:
    QString programFolder() const;

    LivestockSession& session_;
    QLineEdit* heifers_;
    QLineEdit* bulls_;
    QLineEdit* births_;
    QComboBox* stables_;
    QButtonGroup* records_;
    QButtonGroup* order_;
    QPushButton* preview_;
};

} // namespace morvel::livestock
