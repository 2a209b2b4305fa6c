#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace morvel::service {

// "Výmaz pracovních souborů" (TForm31): deletes the work tables left in the firm folders and the
// temporary files of the program folders, listing every file.
class WorkFileCleanupWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkFileCleanupWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btSmazatClick();

    QListWidget* ListBox1_;
    QLabel* Label3_;
    QPushButton* btSmazat_;
};

} // namespace morvel::service
