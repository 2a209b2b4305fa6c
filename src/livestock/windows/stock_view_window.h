#pragma once
#include <QDialog>

class QLabel;
class QListWidget;

namespace morvel::livestock {

// TForm15 (by animal groups) and TForm16 (by categories, or by categories and stables): the stock
// while movements are entered, as fixed-width lines with their totals. Closed by "Zpět" or Esc.
class StockViewWindow : public QDialog {
    Q_OBJECT
public:
    StockViewWindow(const QString& form_name, QWidget* parent);
    int openView(const QString& title, const QString& columns, const QStringList& lines);

private:
    QLabel* columns_;
    QListWidget* lines_;
};

} // namespace morvel::livestock
