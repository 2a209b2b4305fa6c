#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "service/core/payroll_utilities/bank_connection_fill.h"
#include "service/core/payroll_utilities/optional_attributes_refresh.h"
#include "service/core/payroll_utilities/paylist_structure.h"
#include "service/core/payroll_utilities/payroll_card_list.h"
#include "service/windows/payroll_utilities/payroll_utility_windows.h"
#include "platform/file_error.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/kv_edit.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::answer_next_box;

namespace {

struct PayrollFolder {
    test::TempFolder temp;
    test::FirmFixture firm{temp, QStringLiteral("FIRMA25")};
    store::Database db{firm.payrollFolder()};
    PayrollFolder() { payroll::create_missing_payroll_tables(db); }
    QString folder() const { return firm.payrollFolder(); }
};

} // namespace

TEST(OptionalAttributesRefresh, CopiesNamesAndAttributesTheTitleOnlyIntoPayLists) {
    PayrollFolder p;
    p.db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, Titul, Volit_1, Volit_10) VALUES"
              " (5, 'Nováková', 'Jana', 'Ing.', 3, 9), (6, 'Malý', 'Petr', '', 1, 2)");
    for (const char* stem : {"Hrube", "Listin"}) {
        p.db.createTable(payroll::month_table_layout(stem, 2));
        const QString table = payroll::month_table_name(stem, 2);
        p.db.exec(QString("INSERT INTO %1 (Cislo_pracovnika, Prijmeni, Jmeno, Volit_1) VALUES (5, 'Novák', 'J', 0),"
                          " (5, 'Novák', 'J', 0), (7, 'Cizí', 'Jiný', 4)").arg(table));
    }
    p.db.createTable(payroll::month_table_layout("Listin", 11));
    QStringList started;
    EXPECT_EQ(refresh_optional_attributes(p.folder(), [&](const QString& t) { started << t; }),
              QStringList({"Hrube02", "Listin02", "Listin11"}));
    EXPECT_EQ(started.size(), 3);
    EXPECT_EQ(p.db.scalar("SELECT COUNT(*) FROM Listin02 WHERE Prijmeni = 'Nováková' AND Jmeno = 'Jana, Ing.'"
                          " AND Volit_1 = 3 AND Volit_10 = 9").toInt(), 2);
    EXPECT_EQ(p.db.scalar("SELECT COUNT(*) FROM Hrube02 WHERE Jmeno = 'Jana' AND Volit_1 = 3").toInt(), 2);
    EXPECT_EQ(p.db.scalar("SELECT Prijmeni || Volit_1 FROM Listin02 WHERE Cislo_pracovnika = 7").toString(), "Cizí4");
}

struct FixedItems : PayrollFolder {
    FixedItems() {
        db.exec("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Ucet, Kod_banky, Variabilni, Konstantni, Specificky) VALUES"
                " (15, 5, '', 0, '', 558, ''), (16, 5, '', 0, '', 0, ''), (17, 5, '111', 100, '1', 1, 'staré'),"
                " (16, 6, '', 0, '', 0, ''), (9, 5, '', 0, '', 0, ''), (21, 5, '', 0, '', 0, '')");
    }
    QString row(int employee, int column) {
        return db.scalar("SELECT Ucet || '|' || Kod_banky || '|' || Variabilni || '|' || Konstantni || '|' || Specificky"
                         " FROM Fixni WHERE Cislo_pracovnika = ? AND Sloupec = ?", {employee, column}).toString();
    }
    BankConnectionFill fill(bool only_empty) const {
        return {"10", "20", "5", "19-2000145399", "0800", "770612", "0558", "", only_empty};
    }
};

TEST(BankConnectionFill, FillsOnlyTheColumnAndRangeAndWithoutConnectionOnlyTheEmptyItems) {
    FixedItems f;
    EXPECT_EQ(fill_bank_connections(f.db, f.fill(true)), 1);
    EXPECT_EQ(f.row(15, 5), "|0||558|");  // a constant symbol is a connection already
    EXPECT_EQ(f.row(16, 5), "19-2000145399|800|770612|558|");
    EXPECT_EQ(f.row(17, 5), "111|100|1|1|staré");
    EXPECT_EQ(f.row(16, 6), "|0||0|");
    EXPECT_EQ(f.row(9, 5), "|0||0|");
    EXPECT_EQ(f.row(21, 5), "|0||0|");
    EXPECT_EQ(fill_bank_connections(f.db, f.fill(false)), 3);
    EXPECT_EQ(f.row(17, 5), "19-2000145399|800|770612|558|");  // the empty specific symbol clears it
}

TEST(BankConnectionFill, NamesTheFirstMissingEntry) {
    BankConnectionFill fill{"", "", " ", "", "", "", "", "", false};
    EXPECT_EQ(bank_fill_fault(fill).message, "Nezadali jste sloupec.");
    fill.column = "5";
    EXPECT_EQ(bank_fill_fault(fill).entry, 1);
    fill.account = "1";
    fill.bank_code = "0100";
    fill.variable_symbol = "1";
    EXPECT_EQ(bank_fill_fault(fill).message, "Nezadali jste konstantní symbol.");
    fill.constant_symbol = "1";
    EXPECT_TRUE(bank_fill_fault(fill).message.isEmpty());
}

TEST(PayListStructureWindow, SavesOnlyTheStructureOverWhatThePayrollWroteMeanwhile) {
    PayrollFolder p;
    payroll::PayrollSettingsRecord::new_for_year(2025, p.temp.path()).save(payroll::payroll_settings_path(p.folder()));
    PayListStructureWindow window;
    window.open(p.folder());
    window.show();
    const QString path = payroll::payroll_settings_path(p.folder());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray meanwhile = file.readAll();
    file.close();
    meanwhile[300] = 'Q';  // the payroll program writes while the window is open
    p.temp.write(path.mid(p.temp.path().size() + 1), meanwhile);

    window.findChild<TkvEdit*>("m1a")->setText("1");
    window.findChild<TkvEdit*>("m1b")->setText("20");
    window.findChild<TkvEdit*>("m14")->setText("");
    auto refused = answer_next_box();
    window.findChild<QPushButton*>("btUlozit")->click();
    EXPECT_TRUE(refused->seen);
    EXPECT_EQ(read_paylist_structure(p.folder())[1], meanwhile.at(1));  // nothing written

    window.findChild<TkvEdit*>("m14")->setText("40");
    window.findChild<QPushButton*>("btUlozit")->click();
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_EQ(saved.size(), 676);
    EXPECT_EQ(saved.mid(18), meanwhile.mid(18));
    PayListStructureWindow again;
    again.open(p.folder());
    EXPECT_EQ(again.findChild<TkvEdit*>("m1a")->text(), "1");
    EXPECT_EQ(again.findChild<TkvEdit*>("m1b")->text(), "20");
    EXPECT_EQ(again.findChild<TkvEdit*>("m14")->text(), "40");
}

TEST(PayListStructureWindow, AMissingControlRecordOpensNothing) {
    PayrollFolder p;
    PayListStructureWindow window;
    EXPECT_THROW(window.open(p.folder()), FileError);
}

TEST(PayrollCardList, FiltersByNumberOrNameInAnyCaseAndSorts) {
    PayrollFolder p;
    p.db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, narozen, pomer_do) VALUES"
              " (25, 'Nováková', 'Eva', '1990-01-01', NULL), (12, 'Dvořák', 'Novák12', '1980-01-01', '2025-03-31'),"
              " (3, 'Černý', 'Adam', '1970-01-01', NULL)");
    const auto numbers = [&](const QString& filter, PayrollCardOrder order, NumberFilter mode) {
        QList<int> out;
        for (const PayrollCardRow& r : payroll_cards(p.db, filter, order, mode)) out << r.number;
        return out;
    };
    EXPECT_EQ(numbers("25", PayrollCardOrder::Number, NumberFilter::NumberOnly), QList<int>({25}));
    EXPECT_EQ(numbers(" nov ", PayrollCardOrder::Number, NumberFilter::NumberOnly), QList<int>({12, 25}));
    EXPECT_EQ(numbers("12", PayrollCardOrder::Number, NumberFilter::NumberOrName), QList<int>({12}));
    EXPECT_EQ(numbers("", PayrollCardOrder::Surname, NumberFilter::NumberOnly), QList<int>({3, 12, 25}));
    EXPECT_EQ(numbers("", PayrollCardOrder::FirstName, NumberFilter::NumberOnly), QList<int>({3, 25, 12}));
    EXPECT_EQ(numbers("", PayrollCardOrder::BirthDate, NumberFilter::NumberOnly), QList<int>({3, 12, 25}));
    const QList<PayrollCardRow> all = payroll_cards(p.db, {}, PayrollCardOrder::Number, NumberFilter::NumberOnly);
    EXPECT_TRUE(all[1].ended);
    EXPECT_EQ(payroll_card_row(all, all[2].id), 2);
    EXPECT_EQ(payroll_card_row(all, 999), 0);
}

TEST(PayListStructureWindow, EscAsksBeforeTypedChangesAreDropped) {
    PayrollFolder p;
    payroll::PayrollSettingsRecord::new_for_year(2025, p.temp.path()).save(payroll::payroll_settings_path(p.folder()));
    PayListStructureWindow window;
    window.open(p.folder());
    test::show_active(&window);
    window.findChild<TkvEdit*>("m7")->setText("33");
    auto box = answer_next_box(QMessageBox::No);
    window.reject();
    EXPECT_TRUE(box->seen);
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(read_paylist_structure(p.folder())[9], 33);  // nothing written
}
