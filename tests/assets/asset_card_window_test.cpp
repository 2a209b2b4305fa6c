#include "assets/core/card/asset_card_entries.h"
#include "assets/windows/asset_card_dialog.h"
#include "assets/windows/asset_register_window.h"
#include "assets_install.h"
#include "shared/widgets/amount_display.h"
#include "shared/ui_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

QLineEdit* card_field(QWidget* card, const char* column) { return card->findChild<QLineEdit*>(QLatin1String(column)); }

void type_on_card(QWidget* card, const char* column, const QString& text) {
    QLineEdit* e = card_field(card, column);
    e->setFocus();
    e->selectAll();
    test::type_keys(e, text);
}

// Saves by Enter on "Uložit", or fails with the card's own list of what stops it.
void save_card(QWidget* card) {
    auto* save = card->findChild<QPushButton*>("btUlozit");
    if (!save->isEnabled()) {
        ADD_FAILURE() << qobject_cast<AssetCardDialog*>(card)->problems().join(", ").toStdString();
        return qobject_cast<QDialog*>(card)->done(QDialog::Rejected);
    }
    save->setFocus();
    test::press_key(save, Qt::Key_Return);
}

} // namespace

TEST(AssetCardWindow, ANewAssetTypedInShowsItsDepreciationAndIsSaved) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    session.control.taxValues = false;
    AssetRegisterWindow w(session);
    w.openList();
    EXPECT_EQ(w.rowCount(), 0);
    EXPECT_FALSE(w.button("btOpravit")->isEnabled());

    test::on_next_modal([&](QWidget* card) {
        auto* save = card->findChild<QPushButton*>("btUlozit");
        EXPECT_FALSE(save->isEnabled());
        EXPECT_EQ(card_field(card, "Rok_zarazeni")->text(), QString::number(session.year));
        EXPECT_FALSE(card_field(card, "Rok_zarazeni")->isEnabled());
        EXPECT_FALSE(card_field(card, "vst1")->isEnabled());
        type_on_card(card, "Inv_cislo", "t1");
        type_on_card(card, "Nazev", "Traktor");
        type_on_card(card, "Vstupni_cena_ucetni_11", "100000");
        type_on_card(card, "Ucetni_procento", "10");
        type_on_card(card, "Ucetni_skupina", "3");
        type_on_card(card, "Odpisova_skupina", "2");
        type_on_card(card, "Mesic_zarazeni", "4");
        EXPECT_EQ(card_field(card, "Inv_cislo")->text(), "T1");
        EXPECT_EQ(card_field(card, "odpis5")->text(), "834");
        EXPECT_EQ(card_field(card, "odpis12")->text(), "829");
        // Depreciated months need an output the ledger allows.
        EXPECT_FALSE(save->isEnabled());
        type_on_card(card, "zbytkova_hodnota", ",");
        EXPECT_EQ(card_field(card, "odpis5")->text(), "834");
        EXPECT_EQ(card->findChild<QLabel*>("lbRocniDanovyOdpis")->text(), "xxx");
        card_field(card, "Ucetni_procento")->selectAll();
        test::press_key(card_field(card, "Ucetni_procento"), Qt::Key_Delete);
        EXPECT_EQ(card_field(card, "odpis5")->text(), "");
        save_card(card);
    });
    test::press_key(w.button("btPridat"), Qt::Key_Return);
    ASSERT_EQ(w.rowCount(), 1);
    const AssetCardEntries saved = read_asset_card(session.database(), w.currentRow());
    EXPECT_EQ(saved.text("Inv_cislo"), "T1");
    EXPECT_EQ(saved.text("vst4"), "100000");
    EXPECT_EQ(saved.text("Rok_zarazeni"), QString::number(session.year));
}

TEST(AssetCardWindow, APriceShownGroupedAndEnteredAgainIsSavedAsTyped) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    session.control.taxValues = false;
    AssetRegisterWindow w(session);
    w.openList();
    test::on_next_modal([&](QWidget* card) {
        EXPECT_TRUE(test::wait_until([card] { return card->isActiveWindow(); }, 2000));
        type_on_card(card, "Inv_cislo", "t2");
        type_on_card(card, "Nazev", "Kombajn");
        type_on_card(card, "Vstupni_cena_ucetni_11", "1250000,5");
        type_on_card(card, "Ucetni_skupina", "3");
        QLineEdit* price = card_field(card, "Vstupni_cena_ucetni_11");
        EXPECT_EQ(field_shown_text(price), QStringLiteral("1 250 000,50"));
        // Into the price and out again: the round trip through its shown form changes nothing.
        price->setFocus(Qt::BacktabFocusReason);
        EXPECT_EQ(field_shown_text(price), QStringLiteral("1250000,5"));
        type_on_card(card, "Odpisova_skupina", "2");
        type_on_card(card, "Mesic_zarazeni", "4");
        type_on_card(card, "zbytkova_hodnota", ",");
        save_card(card);
    });
    test::press_key(w.button("btPridat"), Qt::Key_Return);
    ASSERT_EQ(w.rowCount(), 1);
    const AssetCardEntries saved = read_asset_card(session.database(), w.currentRow());
    EXPECT_EQ(saved.amount("Vstupni_cena_ucetni_11"), 1250000.5);
    EXPECT_EQ(saved.amount("vst4"), 1250000.5);
}

TEST(AssetCardWindow, ACorrectionLeftByZpetChangesNothing) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    session.control.taxValues = false;
    AssetCardEntries stored;
    for (const auto& [column, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Inv_cislo", "7"}, {"Nazev", "Sušárna"}, {"Vstupni_cena_ucetni_11", "120000"}, {"Ucetni_skupina", "1"},
             {"Odpisova_skupina", "1"}, {"Mesic_zarazeni", "5"}, {"Ucetni_procento", "10"}})
        stored.setText(column, QString::fromUtf8(text));
    stored.setText("Rok_zarazeni", QString::number(session.year));
    recompute_card_accounting(stored, session.year);
    const qint64 row = save_asset_card(session.database(), stored, std::nullopt);
    const QVariantHash before = asset_card_row(read_asset_card(session.database(), row));

    AssetRegisterWindow w(session);
    w.openList();
    install.answer = true;  // drop the typed values
    test::on_next_modal([&](QWidget* card) {
        EXPECT_TRUE(card->windowTitle().startsWith("[oprava položky] "));
        EXPECT_FALSE(card_field(card, "vst4")->isEnabled());
        EXPECT_TRUE(card_field(card, "vst5")->isEnabled());
        EXPECT_FALSE(card_field(card, "Vstupni_cena_ucetni_11")->isEnabled());
        type_on_card(card, "Ucetni_procento", "20");
        EXPECT_EQ(card_field(card, "odpis6")->text(), "2000");  // 20 % of the year over its last 7 months
        test::press_key(card, Qt::Key_Escape);
    });
    test::press_key(w.button("btOpravit"), Qt::Key_Return);
    EXPECT_EQ(install.asked.size(), 1);
    EXPECT_EQ(asset_card_row(read_asset_card(session.database(), row)), before);
}

// A tax rate above the law's is saved only when the user says Yes; No (the default) keeps the card
// open at the rate.
TEST(AssetCardWindow, ARateAboveTheLawsIsAskedAboutBeforeSaving) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    session.control.taxValues = true;
    AssetRegisterWindow w(session);
    w.openList();
    test::on_next_modal([&](QWidget* card) {
        auto* save = card->findChild<QPushButton*>("btUlozit");
        type_on_card(card, "Inv_cislo", "t2");
        type_on_card(card, "Nazev", "Secí stroj");
        type_on_card(card, "Vstupni_cena_ucetni_11", "100000");
        type_on_card(card, "Ucetni_skupina", "3");
        type_on_card(card, "Odpisova_skupina", "2");
        type_on_card(card, "Mesic_zarazeni", "4");
        type_on_card(card, "zbytkova_hodnota", ",");
        type_on_card(card, "Vstupni_cena_danova_11", "100000");
        type_on_card(card, "Danova_skupina", "2");
        type_on_card(card, "Danove_procento", "20");
        if (!save->isEnabled()) {
            ADD_FAILURE() << qobject_cast<AssetCardDialog*>(card)->problems().join(", ").toStdString();
            return qobject_cast<QDialog*>(card)->done(QDialog::Rejected);
        }
        install.answer = false;
        save->setFocus();
        test::press_key(save, Qt::Key_Return);
        EXPECT_EQ(install.asked, QStringList{QString::fromUtf8("Sazba 20 % je vyšší než zákonná 11 %. Uložit?")});
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->focusWidget(), card_field(card, "Danove_procento"));
        install.answer = true;
        save->setFocus();
        test::press_key(save, Qt::Key_Return);
    });
    test::press_key(w.button("btPridat"), Qt::Key_Return);
    ASSERT_EQ(w.rowCount(), 1);
    EXPECT_EQ(read_asset_card(session.database(), w.currentRow()).text("Danove_procento"), "20");
    EXPECT_EQ(install.asked.size(), 2);
}
