#pragma once
#include "ledger/core/control/basic_parameters.h"

#include <QDialog>

class QLineEdit;
class QTabWidget;
class QPlainTextEdit;

namespace morvel::ledger {

// "Základní parametry" (TForm2): edits the ledger control record, the VAT rates and the filing
// and document-print settings. The caller saves what entry() gives after the result OK.
class BasicParametersWindow : public QDialog {
    Q_OBJECT
public:
    explicit BasicParametersWindow(QWidget* parent = nullptr);

    // Fills every control; the caption gets the firm label.
    void setEntry(const BasicParameters& entry, const QString& firm_label);
    // The controls' values over the entry last set (a type or link without a selected button stays).
    BasicParameters entry() const;

private slots:
    void on_btUlozit_clicked();
    void apply_subject_type();

private:
    QLineEdit* edit(const QString& name) const;
    BasicParameters base_;
};

} // namespace morvel::ledger
