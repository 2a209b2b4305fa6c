#pragma once
#include "invoicing/core/issued/issued_invoice.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace morvel::invoicing {

struct InvoicingSession;

// Building blocks of the issued invoice window.
enum EditKind { AnyText, Digits };
QLineEdit* named_edit(QWidget* parent, const QString& name, int max_length, EditKind kind = AnyText);
QComboBox* named_combo(QWidget* parent, const QString& name, const QStringList& items);
QWidget* with_button(QWidget* field, QPushButton* button);

InvoiceRates session_rates(const InvoicingSession& session);

// The item grid: 20 lines of ten cells, each column taking what its cell holds.
QTableWidget* make_item_grid(QWidget* parent);
void set_item_grid_headers(QTableWidget* grid, PriceMode mode);
// The VAT rate column is editable for tax documents only.
void set_item_grid_editing(QTableWidget* grid, int kind);

// The advance grid: three rows of number, rate, base, VAT and the computed total.
QTableWidget* make_advance_grid(QWidget* parent);
void show_advances(QTableWidget* grid, const IssuedInvoice& invoice, int kind);
AdvanceRow advance_cells(const QTableWidget* grid, int row);

// The recapitulation by class and its captions.
QTableWidget* make_recapitulation_grid(QWidget* parent);

} // namespace morvel::invoicing
