#include "support/filing_readback.h"
#include "ledger/core/filings/vat_return_filing.h"
#include "ledger/core/vat/vat_basis.h"
#include "ledger/core/vat/vat_return_print.h"
#include "ledger/core/vat/vat_row_rules.h"
#include "ledger/main_window/ledger_messages.h"
#include "ledger/windows/vat/vat_desk_window.h"
#include "ledger/windows/vat/vat_return_window.h"
#include "ledger/windows/list_grid.h"
#include "platform/ini_file.h"
#include "platform/report/report_document.h"
#include "platform/report/report_template.h"
#include "recap_journal_fixture.h"
#include "shared/ui_helpers.h"
#include "shared/core/module_state.h"
#include "support/checkout_paths.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include "support/preview_text.h"
#include "support/shipped_structures.h"

#include "shared/core/ini_access.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct VatDeskFixture : test::LedgerJournalFixture {
    test::ShippedTemplates templates;
    QWidget mainWindow;
    VatDeskWindow* desk;
    QStringList told;

    VatDeskFixture() {
        session.vat = {21, 12, 0};
        desk = new VatDeskWindow(session, &mainWindow);
        ledger_messages().inform = [this](const QString& text) { told << text; };
        ledger_messages().error = [this](const QString& text) { told << text; };
        desk->prepare();
    }
    ~VatDeskFixture() { reset_ledger_messages(); }
    QPushButton* button(const char* name) { return desk->findChild<QPushButton*>(name); }
    QLineEdit* edit(const char* name) { return desk->findChild<QLineEdit*>(name); }
    bool shown(const char* name) { return !button(name)->isHidden(); }
    void months(const char* from, const char* to) {
        edit("scMesicOd")->clear();
        QTest::keyClicks(edit("scMesicOd"), from);
        edit("scMesicDo")->clear();
        QTest::keyClicks(edit("scMesicDo"), to);
    }
};

QStringList vat_window_print_texts(const report::ReportDocument& doc) {
    QStringList texts;
    for (const report::BandInstance& b : doc.instances())
        for (int i = 0; i < int(b.items.size()); ++i) texts << doc.item_text(b, i).trimmed();
    return texts;
}

report::Report shipped_template(const QString& name) {
    return report::load_template(report::template_file(test::shipped_data(QStringLiteral("sablony")), name));
}

} // namespace

TEST(VatDeskWindow, RunsWaitForAValidRangeOfMonths) {
    VatDeskFixture f;
    EXPECT_TRUE(f.db().tableExists(vat_row_table_name));  // made at the first showing
    for (const char* run : {"btPodkladyDPH", "btPriznani", "BitBtn1"}) EXPECT_FALSE(f.button(run)->isEnabled()) << run;
    QTest::keyClicks(f.edit("scMesicOd"), "3");
    EXPECT_EQ(f.edit("scMesicDo")->text(), "3");
    for (const char* run : {"btPodkladyDPH", "btPriznani", "BitBtn1"}) EXPECT_TRUE(f.button(run)->isEnabled()) << run;
    f.months("3", "2");
    EXPECT_FALSE(f.button("btPriznani")->isEnabled());
    f.months("1", "13");
    EXPECT_FALSE(f.button("btPriznani")->isEnabled());
    f.button("btPodklady")->click();
    EXPECT_EQ(f.told, QStringList{"Špatné měsíce"});
    f.months("3", "3");
    const QString old_basis = test::preview_text_of([&] { f.button("btPodklady")->click(); });
    EXPECT_TRUE(old_basis.contains("POLOŽKOVÉ  PODKLADY  PRO  SESTAVENÍ  VÝKAZU  DPH")) << old_basis.toStdString();
    EXPECT_TRUE(old_basis.contains("obdobi 3 / 2026  -  tříděno kódem"));
    EXPECT_TRUE(old_basis.contains("<<<  konec tisku  >>>"));
}

TEST(VatDeskWindow, RowDialogRefusesFaultsSavesAnEmptyAuAndTheLastDeletionHidesTheActions) {
    VatDeskFixture f;
    EXPECT_FALSE(f.shown("btUpravit"));
    EXPECT_FALSE(f.shown("btSmazat"));
    QStringList faults;
    std::shared_ptr<test::AnsweredBox> refusal;
    test::on_next_modal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "TForm176");
        test::wait_until([dialog] { return dialog->isActiveWindow(); });
        auto* row = dialog->findChild<QLineEdit*>("scRadek");
        auto* su = dialog->findChild<QLineEdit*>("scSU");
        auto* au = dialog->findChild<QLineEdit*>("scAU");
        row->setText("26");
        su->setText("0");
        refusal = test::answer_next_box();
        QTest::keyClick(dialog, Qt::Key_F2);
        faults = dialog->findChild<QPlainTextEdit*>("scChyby")->toPlainText().split('\n');
        row->setText("20");
        su->setText("604");
        au->clear();
        // The offscreen platform gives the window back no activation when the box closes.
        QApplication::setActiveWindow(dialog);
        QTest::keyClick(dialog, Qt::Key_F2);
    });
    f.button("btPridat")->click();
    ASSERT_TRUE(refusal && refusal->seen);
    EXPECT_EQ(refusal->text, "Kontrola údajů neproběhla v pořádku.");
    EXPECT_EQ(faults, (QStringList{"Řádek není 20-24, 30-31 nebo 50-51", "SU musí být v rozmezí 1-999"}));
    const QList<VatRowAccount> rows = read_vat_row_accounts(f.db());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].row, 20);
    EXPECT_EQ(rows[0].su, 604);
    EXPECT_EQ(rows[0].au, "");
    EXPECT_EQ(f.desk->findChild<ListGrid*>("grMaster")->rowCount(), 1);
    EXPECT_TRUE(f.shown("btUpravit"));

    auto yes = test::answer_next_box(QMessageBox::Yes);
    f.button("btSmazat")->click();
    EXPECT_TRUE(yes->seen);
    EXPECT_TRUE(read_vat_row_accounts(f.db()).isEmpty());
    EXPECT_FALSE(f.shown("btUpravit"));
    EXPECT_FALSE(f.shown("btSmazat"));
}

TEST(VatDeskWindow, RowDialogAsksBeforeEscDropsATypedRow) {
    VatDeskFixture f;
    std::shared_ptr<test::AnsweredBox> kept, dropped;
    bool open_after_no = false;
    test::on_next_modal([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("scRadek")->setText("20");
        kept = test::answer_next_box(QMessageBox::No);
        QTest::keyClick(dialog, Qt::Key_Escape);
        open_after_no = dialog->isVisible();
        dropped = test::answer_next_box(QMessageBox::Yes);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    f.button("btPridat")->click();
    ASSERT_TRUE(kept && kept->seen);
    EXPECT_EQ(kept->text, "Záznam není uložený. Zavřít okno a změny zahodit?");
    EXPECT_TRUE(open_after_no);
    EXPECT_TRUE(dropped->seen);
    EXPECT_TRUE(read_vat_row_accounts(f.db()).isEmpty());
}

TEST(VatReturnWindow, ShowsTheComputedQuarterRecomputesTotalsAndKeepsTheHeader) {
    VatDeskFixture f;
    f.add({1, 2026, 1, 321, 0, 0.0, 1210.0, {{"DPH22_kod", 40}, {"DPH22_zaklad", 1000.0}, {"DPH22_Kcs", 210.0}}});
    f.add({2, 2026, 1, 311, 0, 2420.0, 0.0, {{"DPH22_kod", 1}, {"DPH22_zaklad", 2000.0}, {"DPH22_Kcs", 420.0}}});
    f.add({4, 2026, 1, 311, 0, 999.0, 0.0, {{"DPH22_kod", 1}, {"DPH22_zaklad", 900.0}, {"DPH22_Kcs", 99.0}}});
    f.months("1", "3");
    QMap<QString, QString> seen;
    std::shared_ptr<test::AnsweredBox> closing;
    test::on_next_modal([&](QWidget* w) {
        auto* form = qobject_cast<VatReturnWindow*>(w);
        ASSERT_TRUE(form);
        for (const char* name : {"scPole1a", "scPole1b", "scPole40b", "scPole62", "scPole63", "scPole64", "scCtvrtleti", "scMesic"})
            seen[name] = form->findChild<QLineEdit*>(name)->text();
        auto* refund = form->field("61");
        refund->selectAll();
        QTest::keyClicks(refund, "300");
        seen["64 after"] = form->field("64")->text();
        seen["65 after"] = form->field("65")->text();
        form->findChild<QLineEdit*>("scFinancniUrad")->setText("Kolín");
        form->findChild<QLineEdit*>("scPocetListu")->clear();
        closing = test::answer_next_box(QMessageBox::Yes);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    f.button("btPriznani")->click();
    EXPECT_EQ(seen["scPole1a"], "2000");
    EXPECT_EQ(seen["scPole1b"], "420");
    EXPECT_EQ(seen["scPole40b"], "210");
    EXPECT_EQ(seen["scPole62"], "420");
    EXPECT_EQ(seen["scPole63"], "210");
    EXPECT_EQ(seen["scPole64"], "210");
    EXPECT_EQ(seen["scCtvrtleti"], "1");
    EXPECT_EQ(seen["scMesic"], "");
    EXPECT_EQ(seen["64 after"], "0");   // 420 - 300 returned = 120 against 210 deducted
    EXPECT_EQ(seen["65 after"], "90");
    ASSERT_TRUE(closing && closing->seen);  // typed amounts are not kept: asked first
    const QString ini = f.firm.ledgerFolder() + "/Nastaveni.ini";
    EXPECT_EQ(IniDocument::load(ini).value("PriznaniDPH", "FinancniUrad", ""), "Kolín");
    EXPECT_EQ(IniDocument::load(ini).value("PriznaniDPH", "PocetListu", ""), "1");
}

TEST(VatReturnWindow, WritesTheShownReturnForThePortalOnceTheFilerIsComplete) {
    VatDeskFixture f;
    f.add({2, 2026, 1, 311, 0, 2420.0, 0.0, {{"DPH22_kod", 1}, {"DPH22_zaklad", 2000.0}, {"DPH22_Kcs", 420.0}}});
    const QString outputs = f.temp.mkdir("vystupy");
    const QString kept_outputs = std::exchange(module_state().outputs_folder, outputs);
    const QString file = outputs + "/" + vat_return_file_name(QDate::currentDate());
    f.months("1", "3");
    bool refused_without_file = false, refused_without_code = false;
    test::on_next_modal([&](QWidget* w) {
        auto* form = qobject_cast<VatReturnWindow*>(w);
        ASSERT_TRUE(form);
        auto* xml = form->findChild<QPushButton*>("btGenerovaniXML");
        xml->click();  // no code of the main activity in the settings yet
        refused_without_code = f.told.size() == 1 && f.told[0].contains("c_okec") && !QFile::exists(file);
        write_ini_string(f.firm.ledgerFolder() + "/Nastaveni.ini", "mfcr", "c_okec", "01500");
        f.told.clear();
        xml->click();  // no VAT number on the form yet
        refused_without_file = f.told.size() == 1 && f.told[0].contains("dic") && !QFile::exists(file);
        form->findChild<QLineEdit*>("scDic")->setText("CZ12345678");
        form->findChild<QLineEdit*>("scPravnicka1")->setText("Statek \"U lípy\" & syn");
        form->findChild<QLineEdit*>("scPole1a")->setText("2001");  // the file takes what the form shows
        xml->click();
        form->reject();
    });
    f.button("btPriznani")->click();
    module_state().outputs_folder = kept_outputs;
    EXPECT_TRUE(refused_without_code);
    EXPECT_TRUE(refused_without_file) << f.told.join('\n').toStdString();
    ASSERT_EQ(f.told.size(), 2);
    EXPECT_EQ(f.told[1], "Byl vytvořen soubor " + QDir::toNativeSeparators(file) + ".");
    EXPECT_EQ(test::structure_faults("DPHDP3", file), QString());
    const QList<test::FiledRecord> all = test::read_filing(file);
    EXPECT_EQ(test::records_named(all, "Veta1").value(0).value("obrat23"), "2001");
    EXPECT_EQ(test::records_named(all, "VetaP").value(0).value("zkrobchjm"), "Statek \"U lípy\" & syn");
    EXPECT_EQ(test::records_named(all, "VetaP").value(0).value("c_ufo"), "451");
    EXPECT_EQ(test::records_named(all, "VetaD").value(0).value("ctvrt"), "1");
    EXPECT_EQ(test::records_named(all, "VetaD").value(0).value("c_okec"), "01500");
}

TEST(VatReturnPrint, TemplatePrintsTypedTextsAsTheyAreAndGroupedAmounts) {
    EXPECT_EQ(vat_return_template(2014), "uc_001_blank.fr3");
    EXPECT_EQ(vat_return_template(2015), "uc_priznani_dph_vz19.fr3");
    VatReturnPrint p;
    p.year = 2026;
    p.header.texts["Pravnicka1"] = "Statek 'U lípy' + syn";
    p.header.texts["Dic"] = "12345679";
    p.header.payer_type = 1;
    p.period = vat_return_period(4, 6, 2026);
    p.fields = empty_vat_return();
    p.fields["47a"] = "12000";
    p.fields["52a"] = "0,95";
    p.fields["65"] = "-1500";
    for (const QString& name : {vat_return_template(2014), vat_return_template(2026)}) {
        report::ReportDocument doc(shipped_template(name), vat_return_sources(p));
        doc.run_to_end();
        const QStringList texts = vat_window_print_texts(doc);
        for (const char* expected : {"Statek 'U lípy' + syn", "CZ12345679", "čtvrtletí 2", "12 000", "0,95", "-1 500", "X",
                                     "Hodnota pořízeného majetku vymezeného v § 4 odst. 4 písm. d) a e)"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << name.toStdString() << ": " << expected;
    }
}

TEST(VatBasis, LinesPerGroupWithATaxableDateInCodeOrderThroughTheTemplate) {
    test::LedgerJournalFixture f;
    const QVariantHash three_groups{{"DPH22_kod", 1}, {"DPH22_zaklad", 100.0}, {"DPH22_Kcs", 21.0},
                                    {"DPH5_kod", 2},  {"DPH5_zaklad", 50.0},   {"DPH5_Kcs", 6.0},
                                    {"DPH10_kod", 35}, {"DPH10_zaklad", 10.0}, {"DPH10_kcs", 1.0},
                                    {"Doklad", 7},    {"Datum_Zdanitelneho_plneni", QDate(2026, 2, 3)}};
    f.add({2, 2026, 1, 311, 0, 0.0, 0.0, three_groups});
    f.add({2, 2026, 1, 311, 0, 0.0, 0.0, {{"DPH22_kod", 1}, {"DPH22_zaklad", 500.0}, {"Doklad", 3}}});  // no taxable date
    const report::DataSources sources = vat_basis_sources(f.db(), 2026, 1, 3);
    auto lines = sources.dataset("PodkladyDPH");
    ASSERT_EQ(lines->row_count(), 3);
    QList<int> codes;
    for (bool more = lines->first(); more; more = lines->next()) codes << lines->value(0).toInt();
    EXPECT_EQ(codes, (QList<int>{1, 2, 35}));

    report::ReportDocument doc(shipped_template(vat_basis_template), sources);
    doc.run_to_end();
    const QStringList texts = vat_window_print_texts(doc);
    EXPECT_TRUE(texts.contains("měsíce 1 - 3 / 2026"));
    EXPECT_TRUE(texts.contains("3.2.2026"));
    EXPECT_TRUE(texts.contains("100,00"));
    EXPECT_FALSE(texts.contains("500,00"));
}
