#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace morvel {
class DateField;
}

namespace morvel::livestock {

// TForm72 "Stájový registr prasat": one pig holding, chosen by its tattoo mark, over a period of
// movement dates through the template of that name.
class PigStableRegisterWindow : public QDialog {
    Q_OBJECT
public:
    PigStableRegisterWindow(LivestockSession& session, QWidget* parent = nullptr);
    ~PigStableRegisterWindow() override;
    void openWindow();
    void print();

private:
    void chooseMark();
    void judgeButton();
    QString presetsPath() const;

    LivestockSession& session_;
    QComboBox* marks_;
    QPlainTextEdit* stables_;
    DateField* from_;
    DateField* to_;
    QPushButton* print_;
    QList<int> stableNumbers_;
    QStringList holdings_;
};

} // namespace morvel::livestock
