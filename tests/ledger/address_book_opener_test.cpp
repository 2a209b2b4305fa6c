#include "code_list_support.h"
#include "ledger/windows/ledger_windows.h"
#include "shared/widgets/address_book/address_book_window.h"
#include "shared/core/address_book/address_table.h"
#include "shared/ui_helpers.h"

#include <QAction>
#include <QTableView>
#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(AddressBookOpener, OpensThePartnersOfTheFirmsLedgerFolder) {
    test::CodeListFirm firm;
    firm.db().insert(address_table, {{"Cislo", 7}, {"Radek1", "Odběratel s.r.o."}});
    QWidget owner;
    int rows = -1;
    bool choosing = true;
    test::when_modal("TFAdresy", [&](QWidget* w) {
        auto* book = static_cast<AddressBookWindow*>(w);
        rows = book->grid()->model()->rowCount();
        choosing = book->action("acVybrat")->isEnabled();
        book->reject();
    });
    ledger::open_address_book(&owner, firm.session);
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(choosing);

    ledger::LedgerSession closed;
    auto box = test::answer_next_box();
    ledger::open_address_book(&owner, closed);
    EXPECT_EQ(box->text, "Nejdříve vyberte firmu.");
}

} // namespace
} // namespace morvel
