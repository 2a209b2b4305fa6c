#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::livestock {

// TForm50 "Ústřední evidence prasat": the months' register files, one per pig holding, with the
// official form offered after writing.
class PigRegisterWindow : public QDialog {
    Q_OBJECT
public:
    PigRegisterWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void run();

private:
    void judgeButton();
    void storeSettings();

    LivestockSession& session_;
    QLineEdit* monthFrom_;
    QLineEdit* monthTo_;
    QLineEdit* categoryFrom_;
    QLineEdit* categoryTo_;
    QLineEdit* sows_;
    std::array<QLineEdit*, 5> movements_{};
    QLineEdit* folder_;
    QListWidget* list_;
    QPushButton* run_;
};

} // namespace morvel::livestock
