#pragma once
#include "invoicing/core/received/book_filter.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::invoicing {

struct InvoicingSession;
class BookGrid;
class ReceivedRecordWindow;

// "Kniha došlých faktur" (TForm20): the rows of one book, filtered and sorted, with the payments
// of the current row; adds, copies, edits, deletes and prints them.
class BookWindow : public QDialog {
    Q_OBJECT
public:
    BookWindow(InvoicingSession& session, QWidget* parent = nullptr);

    // Creates the book when missing, clears the four filter edits and shows all its rows.
    void open_book(int book, const QString& firm_label);
    BookGrid* grid() const { return grid_; }
    ReceivedRecordWindow* record();

    void add(bool copy);
    void edit();
    void remove();
    void print();
    void filter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BookFilter current_filter() const;
    void reload(qint64 id);
    void show_payments();
    void update_actions();

    InvoicingSession& session_;
    int book_ = 1;
    BookGrid* grid_;
    ReceivedRecordWindow* record_ = nullptr;
    QLineEdit *edPoradi_, *edFaktura_, *edCastka_, *edDodavatel_;
    QButtonGroup *rgZauctovani_, *rgPlatba_;
    QComboBox* cbTrideni_;
    QLabel *lbPocet_, *lbZaplaceno_;
    std::array<QLabel*, 5> lbPlatby_{};
    QPushButton *btUpravit_, *btSmazat_;
};

} // namespace morvel::invoicing
