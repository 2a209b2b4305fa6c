#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QAction;

namespace morvel::service {

// "Reindexace datových souborů" (TForm133): rebuilds the indexes of the known tables of one firm.
class ReindexWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReindexWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void acStartExecute();

    QLabel* lbRoot_;
    QListWidget* scFirmy_;
    QAction* acStart_;
};

} // namespace morvel::service
