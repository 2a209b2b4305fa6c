#pragma once
#include "invoicing/core/control/interest_record.h"
#include "invoicing/core/interest/interest_items.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace morvel {
class DateField;
class PrintPreviewWindow;
class StoppableProgress;
}

namespace morvel::invoicing {

struct InvoicingSession;

// "Údaje pro vystavení faktury (úroky z prodlení)" (TForm37): numbering, dates, bank data,
// postage, rounding and texts of the interest invoices, previewed by "Náhled".
class InterestHeaderWindow : public QDialog {
    Q_OBJECT
public:
    InterestHeaderWindow(InvoicingSession& session, QWidget* parent = nullptr);
    // Shows the window over `record`, which gets the fields back however it closes.
    void run(const QList<InterestItem>& items, InterestRecord& record);
    std::function<void(PrintPreviewWindow&)> previewRunner;

private:
    void showRecord(const InterestRecord& record);
    void storeRecord(InterestRecord& record) const;
    void setDueDate();
    bool checked();
    void preview();

    InvoicingSession& session_;
    QList<InterestItem> items_;
    InterestRecord record_;
    QLineEdit* firstNumber_;
    QComboBox* structure_;
    DateField* sent_;
    DateField* due_;
    QLineEdit* dueDays_;
    QLineEdit* postage_;
    QLineEdit* account_;
    QLineEdit* bankCode_;
    QLineEdit* bankName_;
    QLineEdit* constant_;
    std::array<QLineEdit*, 5> opening_;
    std::array<QLineEdit*, 5> closing_;
    QComboBox* rounding_;
};

// "Úroky z prodlení - výběr položek" (TForm36): each late payment priced by a daily rate, or
// waived; "Náhled" prints the statement, "Faktury" goes on to the invoices.
class InterestItemsWindow : public QDialog {
    Q_OBJECT
public:
    InterestItemsWindow(InvoicingSession& session, QWidget* parent = nullptr);
    // Shows the payments with the record's rates in the two fields; the rates go back into the
    // record afterwards (a blank field as 0). Returns the journal rows to mark: none unless the
    // user went on to the invoices.
    QList<qint64> run(const QList<LatePayment>& payments, InterestRecord& record);
    QTableWidget* grid() const { return grid_; }
    InterestHeaderWindow* header() const { return header_; }
    std::function<void(PrintPreviewWindow&)> previewRunner;

private:
    void showItems();
    InterestItem* currentItem();
    void pricePercent();
    void priceCrowns();
    void toggleState();
    void statement();
    void invoices();

    InvoicingSession& session_;
    QList<InterestItem> items_;
    InterestRecord* record_ = nullptr;
    QList<qint64> billed_;
    QTableWidget* grid_;
    QLabel* count_;
    QComboBox* order_;
    QLineEdit* percent_;
    QLineEdit* crowns_;
    QPushButton* percentButton_;
    QPushButton* crownsButton_;
    InterestHeaderWindow* header_;
};

// "Vyúčtování úroků z prodlení" (TForm35): reads the late payments of the chosen customers from
// the main computer's journal, lets them be priced and invoiced, and marks the billed ones.
class InterestRunWindow : public QDialog {
    Q_OBJECT
public:
    InterestRunWindow(InvoicingSession& session, QWidget* parent = nullptr);
    void run();
    InterestItemsWindow* items() const { return items_; }

private:
    void process();

    InvoicingSession& session_;
    std::array<QLineEdit*, 5> customers_;
    QPushButton* start_;
    QLabel* reading_;
    StoppableProgress* progress_;
    InterestItemsWindow* items_;
};

} // namespace morvel::invoicing
