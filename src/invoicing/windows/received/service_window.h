#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::invoicing {

struct InvoicingSession;
class BookGrid;

// "Servisní chody pro faktury přijaté" (TForm32): renumbering, making room in the numbering and
// blocking or unblocking every row of the current book.
class ServiceWindow : public QDialog {
    Q_OBJECT
public:
    ServiceWindow(InvoicingSession& session, QWidget* parent = nullptr);

    // Creates the book when missing and shows its rows on the last one.
    void open_book(int book);
    BookGrid* grid() const { return grid_; }

private:
    void run(const std::function<QString()>& service);
    void reload();

    InvoicingSession& session_;
    int book_ = 1;
    BookGrid* grid_;
    QLabel* lbKniha_;
    QLineEdit *edZa_, *edPocet_;
    QPushButton* btProstor_;
};

} // namespace morvel::invoicing
