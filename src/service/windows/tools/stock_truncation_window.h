#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace morvel::service {

class TableGrid;

// "Useknutí souboru "Pohyby.db"" (TForm23): the stock movements from the cursor to the end are
// removed and the cards rolled back by them.
class StockTruncationWindow : public QDialog {
    Q_OBJECT
public:
    explicit StockTruncationWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void start();

    TableGrid* DBGrid1_;
    QLineEdit *Edit1_, *Edit2_, *Edit3_;
    QPushButton *Button1_, *Button2_;
    QLabel* Label10_;
    QProgressBar* bar_;
};

} // namespace morvel::service
