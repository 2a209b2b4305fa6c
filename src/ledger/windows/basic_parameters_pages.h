#pragma once
#include <QStringList>

class QTabWidget;

namespace morvel::ledger {

// The tabs of "Základní parametry", each field under its Czech label and named as the window's
// code finds it (Edit1..Edit108, sc...).
void add_basic_parameter_pages(QTabWidget* tabs);

// Account edits of the window's lists of five, in record order.
QStringList balance_watch_edits();
QStringList customer_vat_edits();
QStringList supplier_vat_edits();
QStringList customer_other_edits();
QStringList supplier_other_edits();
QStringList purchase_vat_edits();
QStringList sales_vat_edits();

} // namespace morvel::ledger
