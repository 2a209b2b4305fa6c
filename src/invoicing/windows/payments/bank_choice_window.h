#pragma once
#include "invoicing/core/payments/bank_choice.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace morvel::invoicing {

struct InvoicingSession;

// "Bankovní příkazy - výběr finančního ústavu" (TForm25): the printed order or one bank's file of
// the merged lines, and the breakdown of the items. Its settings go back into the record when it
// is left; the secret code part goes into the keyring.
class BankChoiceWindow : public QDialog {
    Q_OBJECT
public:
    BankChoiceWindow(InvoicingSession& session, QWidget* parent = nullptr);

    void prepare(QList<OrderLine> lines, BookOrderRecord& record);
    // dd.mm.yyyy once an order was printed or a file written; empty before.
    QString write_back_date() const { return writeBack_; }

    void print_order();          // "Tisk"
    void write_file();           // "Vytvoř" of the current page
    void print_breakdown();      // "Rozepiš položky"
    void pick_own_account();     // "..."
    QTabWidget* pages() const { return pages_; }
    QListWidget* lines() const { return list_; }

    void reject() override;

private:
    OrderOutput current_output() const;
    BankChoice choice() const;
    void store_into(BookOrderRecord& record) const;
    void show_lines();
    void sort_lines();
    QLineEdit* entry(OrderOutput output, const QString& name) const;
    bool refused(OrderOutput output, const BankChoice& choice);
    void set_write_back(const QString& date);
    void set_busy(bool busy);
    // Shows the report's preview until it is closed; false when it could not be laid out.
    bool show_preview(const report::Report& report, const report::DataSources& sources);

    InvoicingSession& session_;
    BookOrderRecord* record_ = nullptr;
    QList<OrderLine> lines_;
    QString writeBack_;
    QTabWidget* pages_;
    QListWidget* list_;
    QComboBox* cbTrideni_;
    QLabel* lbZpetnyZapis_;
    QCheckBox* cbCsobNazev_;
    // The entries by page and by the field names the checks use.
    QHash<int, QHash<QString, QLineEdit*>> entries_;
    QList<QPushButton*> buttons_;
};

} // namespace morvel::invoicing
