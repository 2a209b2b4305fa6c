#include "address_book_fixture.h"
#include "platform/store/table_model.h"
#include "shared/widgets/address_book/address_picker_window.h"
#include "ui_helpers.h"
#include "support/test_scope.h"

#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(AddressPicker, SearchAsYouTypeAndPickOrGoBack) {
    test::AddressBookFixture f;
    f.add(1, "Alfa", "Nové Město", "27074358");
    f.add(2, "Beta", "Kolín", "45274215");
    f.add(3, "Gama", "Staré Město");
    AddressPickerWindow picker;
    picker.open_on(f.db);

    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        EXPECT_EQ(picker.grid()->model()->rowCount(), 3);
        test::type_keys(picker.search(), "měs");
        EXPECT_EQ(picker.grid()->model()->rowCount(), 2);
        test::press_key(picker.search(), Qt::Key_Down);
        test::press_key(picker.search(), Qt::Key_Return);
    });
    EXPECT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_EQ(picker.picked().integer("Cislo"), 3);
    EXPECT_EQ(picker.picked().text("Radek1"), "Gama");

    // Shown again: the search starts empty; Esc goes back without a choice.
    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        EXPECT_TRUE(picker.search()->text().isEmpty());
        test::type_keys(picker.search(), "4527");
        EXPECT_EQ(picker.grid()->model()->rowCount(), 1);
        test::press_key(picker.search(), Qt::Key_Escape);
    });
    EXPECT_EQ(picker.exec(), QDialog::Rejected);
}

} // namespace
} // namespace morvel
