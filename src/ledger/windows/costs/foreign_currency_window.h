#pragma once
#include "ledger/core/costs/foreign_currency.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace morvel::ledger {

struct LedgerSession;

// TForm77 "Přehled účtovaných položek v cizí měně": the marked entries in a chosen order.
class CurrencyEntriesWindow : public QDialog {
    Q_OBJECT

public:
    CurrencyEntriesWindow(LedgerSession& session, QWidget* parent);
    void setEntries(const QList<CurrencyEntry>& entries, const QString& description);
    void setOrder(int order);

private:
    LedgerSession& session_;
    QList<CurrencyEntry> entries_;
    QString description_;
    QLabel* filter_;
    QComboBox* order_;
    QTableWidget* grid_;
};

// TForm76 "Sledujeme cizí měnu": operative tracking and the foreign-currency ledger.
class ForeignCurrencyWindow : public QDialog {
    Q_OBJECT

public:
    ForeignCurrencyWindow(LedgerSession& session, QWidget* parent);
    void prepare();
    CurrencyFilter filter() const;
    void showOperative();    // "Zpracuj výstupy" of "Operativní sledování"
    void buildFullLedger();  // "Zpracuj výstupy" of "Úplné účetnictví"

private:
    LedgerSession& session_;
    std::array<QLineEdit*, 13> edits_{};  // month, document, SU/AU from and to, centre, invoice: from, to; currency
    QLineEdit* fullCurrency_;
    QLabel* folder_;
};

void open_foreign_currency(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
