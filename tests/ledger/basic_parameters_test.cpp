#include "ledger/core/control/basic_parameters.h"
#include "ledger/windows/basic_parameters_window.h"
#include "shared/core/accounting_values.h"
#include "shared/core/vat_rates.h"
#include "shared/ui_helpers.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

TEST(BasicParameters, WindowCarriesEveryFieldAndChecksTheRates) {
    BasicParameters start;
    start.record.customer_vat_accounts[0] = 311;
    start.record.organisation_type = 2;
    start.settings.typ_ds = 0;
    BasicParametersWindow w;
    ASSERT_EQ(w.objectName(), QStringLiteral("TForm2"));
    w.setEntry(start, QStringLiteral("Firma  |  2026  |  FIRMA26"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Základní parametry - Firma  |  2026  |  FIRMA26"));
    EXPECT_EQ(w.findChild<QLineEdit*>("Edit5")->text(), QStringLiteral("311"));
    EXPECT_FALSE(w.findChild<QLineEdit*>("scOprJmeno")->isVisibleTo(&w));

    w.findChild<QLineEdit*>("Edit19")->setText("325");
    w.findChild<QLineEdit*>("Edit25")->setText("abc");  // not a number: saved as 0
    w.findChild<QLineEdit*>("Edit108")->setText("604");
    w.findChild<QLineEdit*>("Edit46")->setText("Krajský soud");
    w.findChild<QCheckBox*>("CheckBox13")->setChecked(true);
    w.findChild<QRadioButton*>("RadioButton13")->setChecked(true);
    w.findChild<QLineEdit*>("scDphS2")->setText("x");
    const BasicParameters e = w.entry();
    EXPECT_EQ(e.record.supplier_vat_accounts[4], 325);
    EXPECT_EQ(e.record.vat_account, 0);
    EXPECT_EQ(e.record.sales_vat_accounts[4], 604);
    EXPECT_EQ(e.record.registration_lines[2], QStringLiteral("Krajský soud"));
    EXPECT_TRUE(e.record.closed_months[12]);
    EXPECT_EQ(e.record.invoice_book_link, 3);
    EXPECT_EQ(e.record.organisation_type, 2);
    EXPECT_EQ(check_basic_parameters(e), QStringList{"První snížená sazba DPH musí být číslo od 0 do 99."});

    w.findChild<QPushButton*>("btUlozit")->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);  // not closed
    EXPECT_FALSE(w.findChild<QPlainTextEdit*>("scchyby")->toPlainText().isEmpty());
    w.findChild<QLineEdit*>("scDphS2")->setText("12,5");
    w.findChild<QPushButton*>("btUlozit")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);

    test::TempFolder temp;
    save_basic_parameters(temp.path(), w.entry());
    EXPECT_EQ(LedgerControlRecord::load(temp.file("rid_ucet.idx")).supplier_vat_accounts[4], 325);
    EXPECT_EQ(LedgerSettings::load(temp.file("Nastaveni.ini")).typ_ds, 0);
    EXPECT_EQ(account_from_text("70000"), static_cast<std::int16_t>(70000));
}

TEST(BasicParameters, SavedEntryLoadsBackWithItsRatesFromTheValuesTable) {
    test::TempFolder temp;
    const QString folder = temp.path();
    BasicParameters fresh = load_basic_parameters(folder, 2026);
    EXPECT_EQ(fresh.basic_rate.toDouble(), statutory_vat_rates(2026).basic);
    EXPECT_EQ(fresh.record.organisation_type, LedgerControlRecord{}.organisation_type);

    fresh.basic_rate = QStringLiteral("21");
    fresh.first_reduced_rate = QStringLiteral("12");
    fresh.second_reduced_rate = QStringLiteral("0");
    fresh.record.registration_lines[0] = QStringLiteral("Zapsána u KS");
    save_basic_parameters(folder, fresh);

    const BasicParameters back = load_basic_parameters(folder, 2026);
    EXPECT_EQ(back.first_reduced_rate, QStringLiteral("12"));
    EXPECT_EQ(back.second_reduced_rate, QStringLiteral("0"));
    EXPECT_EQ(back.record.registration_lines[0], QStringLiteral("Zapsána u KS"));

    BasicParameters bad = back;
    bad.first_reduced_rate = QStringLiteral("dvanáct");
    bad.record.registration_lines[0] = QStringLiteral("Jiný text");
    EXPECT_ANY_THROW(save_basic_parameters(folder, bad));
    const BasicParameters kept = load_basic_parameters(folder, 2026);
    EXPECT_EQ(kept.first_reduced_rate, QStringLiteral("12"));
    EXPECT_EQ(kept.record.registration_lines[0], QStringLiteral("Zapsána u KS"));
}

TEST(BasicParameters, AFailedSaveChangesNothing) {
    test::TempFolder temp;
    const QString folder = temp.path();
    BasicParameters saved = load_basic_parameters(folder, 2026);
    saved.basic_rate = QStringLiteral("21");
    saved.settings.sest_jmeno = QStringLiteral("Jana");
    saved.record.cash_account = 211;
    save_basic_parameters(folder, saved);

    BasicParameters changed = saved;
    changed.basic_rate = QStringLiteral("22");
    changed.settings.sest_jmeno = QStringLiteral("Petr");
    changed.record.cash_account = 213;
    struct Case {
        const char* name;
        std::function<void(BasicParameters&)> spoil;
    } const cases[] = {
        {"the last rate is refused", [](BasicParameters& e) { e.second_reduced_rate = QStringLiteral("x"); }},
        {"the record cannot be written",
         [&](BasicParameters&) {
             QFile::remove(folder + "/rid_ucet.idx");
             QDir(folder).mkdir("rid_ucet.idx");
         }},
    };
    for (const Case& c : cases) {
        BasicParameters entry = changed;
        c.spoil(entry);
        EXPECT_ANY_THROW(save_basic_parameters(folder, entry)) << c.name;
        EXPECT_EQ(read_accounting_value("dphs1", {}, folder), QStringLiteral("21")) << c.name;
        EXPECT_EQ(LedgerSettings::load(folder + "/Nastaveni.ini").sest_jmeno, QStringLiteral("Jana")) << c.name;
        if (QFileInfo(folder + "/rid_ucet.idx").isFile()) {
            EXPECT_EQ(LedgerControlRecord::load(folder + "/rid_ucet.idx").cash_account, 211) << c.name;
        }
    }
}

TEST(BasicParameters, UpperCaseControlFilesAreReadAndRewrittenInPlace) {
    test::TempFolder temp;
    const QString folder = temp.path();
    LedgerControlRecord closed;
    closed.closed_months.fill(true);
    closed.save(folder + "/RID_UCET.IDX");
    LedgerSettings settings;
    settings.sest_jmeno = QStringLiteral("Jana");
    settings.save(folder + "/NASTAVENI.INI");

    BasicParameters entry = load_basic_parameters(folder, 2026);
    EXPECT_TRUE(entry.record.is_month_closed(5));
    EXPECT_EQ(entry.settings.sest_jmeno, QStringLiteral("Jana"));
    entry.record.closed_months[5] = false;
    save_basic_parameters(folder, entry);
    EXPECT_EQ(QDir(folder).entryList({"*.idx", "*.IDX", "*.ini", "*.INI"}, QDir::Files),
              QStringList({"NASTAVENI.INI", "RID_UCET.IDX"}));
    EXPECT_FALSE(LedgerControlRecord::load(folder + "/RID_UCET.IDX").is_month_closed(5));
}

namespace {

// The visible fields of a tab in the order Enter visits them.
QList<QWidget*> fields_of(QWidget* page) {
    QList<QWidget*> fields;
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
            (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
            fields << w;
    return fields;
}

} // namespace

TEST(BasicParameters, EnterMovesToTheNextFieldOnEveryTabAndNeverSaves) {
    BasicParametersWindow w;
    w.setEntry(BasicParameters{}, QStringLiteral("Firma  |  2026  |  FIRMA26"));
    test::show_active(&w);
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));

    tabs->setCurrentIndex(2);  // "Účty"
    auto* cash = w.findChild<QLineEdit*>("Edit34");
    cash->setFocus();
    QTest::keyClicks(cash, "343");
    QTest::keyClick(cash, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>("Edit35"));
    EXPECT_EQ(cash->text(), QStringLiteral("343")) << "the prefilled 0 was replaced";

    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        const QList<QWidget*> fields = fields_of(tabs->widget(page));
        if (fields.isEmpty()) continue;
        fields.first()->setFocus();
        for (int i = 1; i < fields.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(w.isVisible()) << tabs->tabText(page).toStdString();
            EXPECT_EQ(QApplication::focusWidget(), fields[i])
                << tabs->tabText(page).toStdString() << " field " << i;
        }
    }
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(BasicParameters, EveryFieldIsLabelledInCzechNotByItsName) {
    BasicParametersWindow w;
    w.setEntry(BasicParameters{}, QStringLiteral("Firma"));
    const QRegularExpression object_name(QStringLiteral("^(Edit|sc|CheckBox|RadioButton)[A-Za-z0-9]*$"));
    for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
        EXPECT_FALSE(e->accessibleName().isEmpty()) << e->objectName().toStdString();
        EXPECT_NE(e->accessibleName(), e->objectName());
    }
    for (QLabel* l : w.findChildren<QLabel*>())
        EXPECT_FALSE(object_name.match(l->text()).hasMatch()) << l->text().toStdString();
    // The four responsible persons show only when their print is ticked.
    auto* print = w.findChild<QCheckBox*>("scTiskInformaci");
    auto* names = w.findChild<QWidget*>("pnInformace");
    EXPECT_TRUE(names->isHidden());
    print->setChecked(true);
    EXPECT_FALSE(names->isHidden());
}
