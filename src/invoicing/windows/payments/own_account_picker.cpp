/*
 * Offers the user's own bank accounts in a grid and returns the one picked.
 * pick_own_bank_account() is the way in: it reads the accounts, filters them by bank, sorts them
 * and opens the picker only when something is left. The picker relies on its grid rows standing in
 * the same order as accounts_, since the row number alone identifies the choice.
 */
#include "invoicing/windows/payments/own_account_picker.h"

#include "invoicing/core/invoicing_session.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/keyboard_rules.h"
#include "shared/widgets/striped_rows.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace morvel::invoicing {

OwnAccountPicker::OwnAccountPicker(InvoicingSession&, const QList<OwnBankAccount>& accounts, QWidget* parent)
    : QDialog(parent), accounts_(accounts) {
    setObjectName(QStringLiteral("TForm40"));
    setWindowTitle(window_caption(QStringLiteral("Vlastní bankovní účty")));
    set_help_topic(this, QStringLiteral("fa_bankovni_prikazy"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(int(accounts_.size()), 4, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("kód státu"), QStringLiteral("kód banky"), QStringLiteral("účet"),
                                      QStringLiteral("banka slovy")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    grid_->verticalHeader()->hide();
    // Row n shows accounts_[n], and the pick below reads the account back by that number. Letting
    // the grid sort itself would break this link.
    for (int row = 0; row < accounts_.size(); ++row) {
        const OwnBankAccount& a = accounts_[row];
        const QStringList cells{a.countryCode, a.bankCodeText(), a.account, a.bank};
        for (int column = 0; column < 4; ++column) grid_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    grid_->resizeColumnsToContents();
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);
    auto* pick = new QPushButton(QStringLiteral("Vybrat"), this);
    pick->setObjectName(QLatin1String(pick_button_name));
    pick->setToolTip(pick_keys_hint);
    pick->setAutoDefault(false);
    layout->addWidget(pick, 0, Qt::AlignRight);
    connect(pick, &QPushButton::clicked, this, [this] {
        const int row = grid_->currentRow();
        // The account is stored before accept() ends exec(), as the caller reads it right
        // afterwards. Without a valid current row nothing is stored, though the dialog still
        // closes.
        if (row >= 0 && row < accounts_.size()) chosen_ = accounts_[row];
        accept();
    });
    // Makes the first account current, so it can be picked without moving the cursor.
    if (!accounts_.isEmpty()) grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    style_form(this);
    resize(620, 360);
}

std::optional<OwnBankAccount> pick_own_bank_account(QWidget* parent, InvoicingSession& session, int bank_code,
                                                    const QString& bank_text) {
    QList<OwnBankAccount> accounts;
    // Bank code 0 means no filter. With accounts of codes 7, 3 and 7, code 0 gives 3, 7, 7 after
    // sorting and code 7 gives the two sevens, both in the order they were read because the sort
    // is stable.
    for (const OwnBankAccount& a : read_own_bank_accounts(*session.db))
        if (bank_code == 0 || a.bankCode == bank_code) accounts << a;
    std::stable_sort(accounts.begin(), accounts.end(),
                     [](const OwnBankAccount& a, const OwnBankAccount& b) { return a.bankCode < b.bankCode; });
    // With nothing to offer, the user is told why and the picker is not opened. Callers have to
    // expect an empty result.
    if (accounts.isEmpty()) {
        inform_user(bank_code == 0
                        ? QStringLiteral("Soubor \"BANKA.DB\" neobsahuje žádnou položku - nelze vybírat.")
                        : QStringLiteral("Soubor \"BANKA.DB\" neobsahuje žádný účet vedený u %1.").arg(bank_text));
        return std::nullopt;
    }
    OwnAccountPicker picker(session, accounts, parent);
    picker.exec();
    return picker.chosen();
}

} // namespace morvel::invoicing
