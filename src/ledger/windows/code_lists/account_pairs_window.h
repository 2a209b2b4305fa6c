#pragma once
#include "ledger/windows/code_lists/field_detail_dialog.h"
#include "ledger/windows/code_lists/ledger_list_window.h"

namespace morvel::ledger {

// TForm110 "Souvztažnosti": account-pair templates; the rows of one number form a template.
// The detail is TForm111 "Souvztažnost". Opened from the account-pair pick, "Vybrat" hands back
// the template number.
class AccountPairsWindow : public LedgerListWindow {
    Q_OBJECT
public:
    AccountPairsWindow(LedgerSession& session, QWidget* parent = nullptr);

    void remove() override;
    void print() override;

    // "Vybrat" is shown only for the pick.
    void set_picking(bool picking);
    // The template number of the row chosen by "Vybrat", as decimal text; empty otherwise.
    QString chosen_template() const { return chosen_; }

protected:
    void showEvent(QShowEvent* event) override;
    FieldDetailDialog* make_detail() override;

private:
    QString chosen_;
};

} // namespace morvel::ledger
