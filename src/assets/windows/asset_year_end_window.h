#pragma once
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace morvel::assets {

struct AssetSession;

// "Roční převod" (TForm12): carries the register and the small assets into the next year's
// firm folder that the ledger's year-end has made, listing each step done.
class AssetYearEndWindow : public QDialog {
    Q_OBJECT
public:
    AssetYearEndWindow(AssetSession& session, QWidget* parent = nullptr);
    // Each showing starts with an empty step list and the next year's folder.
    void openWindow();
    void prepare();
    // The transfer after the question; `confirmed` skips the question.
    void transfer(bool confirmed = false);
    QListWidget* steps() const { return steps_; }

private:
    AssetSession& session_;
    QLineEdit* folder_;
    QRadioButton *newRate_, *sameRate_, *takeOver_;
    QListWidget* steps_;
    QPushButton* run_;
};

} // namespace morvel::assets
