#pragma once
#include "ledger/core/filings/ec_sales_list_filing.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel::ledger {

class ListGrid;
struct LedgerSession;

// "Souhrnné hlášení" (TForm97): the supplies to other member states of a month or quarter,
// posted on the accounts of the listed VAT-return rows, summed per row and partner; their preview
// and the list written as the tax portal's file.
class EcSalesListWindow : public QDialog {
    Q_OBJECT
public:
    EcSalesListWindow(LedgerSession& session, QWidget* parent = nullptr);

    // The previous month chosen, the rows of [mfcr] radky_sh selected, the focus in the groups.
    void prepare();
    // "Filtrovat": the rows and groups of the listed return rows; a list that is not whole
    // numbers selects nothing. A list that selects is kept in the settings.
    void filter();
    void writeXml();
    void preview();
    const EcSupplies& supplies() const { return supplies_; }

private:
    void setActions(bool enabled);
    void clearSelection();
    QString settingsFile() const;

    LedgerSession& session_;
    QComboBox* scObdobi_;
    QLineEdit* scRadky_;
    QRadioButton *scTypR_, *scTypN_;
    QPushButton *btVytvorXml_, *btNahled_;
    ListGrid *groups_, *details_;
    EcSupplies supplies_;
};

// The menu's "Souhrnné hlášení": the window made on first use and kept.
void open_ec_sales_list(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
