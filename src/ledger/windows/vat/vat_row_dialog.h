#pragma once
#include "ledger/core/vat/vat_row_table.h"
#include "shared/widgets/unsaved_guard.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace morvel::ledger {

// "DPH - součty pro řádky" (TForm176): one record of rid-dph.db, saved by "Uložit" (F2) only when
// the entry has no fault.
class VatRowDialog : public QDialog {
    Q_OBJECT
public:
    explicit VatRowDialog(QWidget* parent = nullptr);

    // Shows the dialog preset with `entry`; the entry as typed when saved, nothing on "Storno".
    std::optional<VatRowAccount> edit(const VatRowAccount& entry);
    void save();
    bool check();  // fills the fault list; true when it is empty
    void reject() override;  // asks first when the entry was changed

private:
    QLineEdit *scRadek_, *scSU_, *scAU_;
    QPlainTextEdit* scChyby_;
    UnsavedGuard guard_{this};
};

} // namespace morvel::ledger
