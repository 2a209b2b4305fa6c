#pragma once
#include "ledger/core/entry/invoice_book.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::ledger {

// "Zápis do knihy faktur" (TForm118): a posted received invoice written into a book as well,
// with the bank details the invoicing program pays it by.
class BookEntryWindow : public QDialog {
    Q_OBJECT
public:
    BookEntryWindow(const QString& invoicing_folder, int accounting_year, QWidget* parent = nullptr);

    // Fills the window from the entry; the book number, the check box and the window stay as
    // they were left, so a book typed once is offered again.
    void setEntry(const BookEntry& entry, const QString& firm_label);
    BookEntry entry() const;
    // True only when "Zapsat" wrote the row during this showing.
    bool knihu_zapsal() const { return written_id_ > 0; }
    qint64 writtenRow() const { return written_id_; }

private slots:
    void on_btZapsat_clicked();

private:
    void check();
    void order_number();

    QString folder_;
    int year_;
    BookEntry base_;
    qint64 written_id_ = 0;
    QLineEdit *edKniha_, *edPoradi_, *edRok_, *edZaCo_, *edUcet_, *edKodBanky_, *edVS_, *edKS_, *edSS_;
    QLabel *lbFaktura_, *lbDodavatel_;
    QCheckBox* cbBlokovat_;
    QListWidget* lbChyby_;
    QPushButton* btZapsat_;
};

} // namespace morvel::ledger
