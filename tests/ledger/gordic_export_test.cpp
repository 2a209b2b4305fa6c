#include "recap_journal_fixture.h"

#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/outputs/gordic_export.h"
#include "ledger/main_window/ledger_messages.h"
#include "ledger/windows/outputs/gordic_export_window.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "shared/widgets/message_window.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

QVariantHash entry(int document, const char* date = nullptr) {
    QVariantHash more{{QStringLiteral("Doklad"), document}};
    if (date) more.insert(QStringLiteral("Datum_Zuctovani"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
    return more;
}

// Rows stored out of order: the export sorts them by year, month, document and entry.
struct GordicJournal : test::LedgerJournalFixture {
    GordicJournal() {
        add({{1, 2026, 1, 211, 0, 0.0, 200.0, entry(10, "2026-01-10")},
             {0, 2026, 1, 211, 0, 1000.0, 0.0, entry(1)},
             {5, 2025, 1, 501, 3, 500.0, 0.0, entry(2, "2025-05-31")},
             {1, 2026, 1, 501, 3, 200.0, 0.0, entry(10, "2026-01-10")},
             {2, 2026, 1, 602, 0, 0.0, -1.25, entry(10, "2026-02-05")},
             {4, 2026, 1, 211, 0, 999.0, 0.0, entry(40, "2026-04-01")}});
    }
    GordicEntries entries() const {
        GordicEntries e;
        e.processing_ico = QStringLiteral("123456");
        e.accounting_ico = QStringLiteral("1234567890");
        e.input_identifier = QLatin1Char('4');
        e.month_from = 1;
        e.month_to = 2;
        return e;
    }
};

// The entry line's fixed fields between the analytic account and the debit: 47 zeros.
const QByteArray fixed(47, '0');
QByteArray amount(const char* hundredths) { return QByteArray(hundredths).rightJustified(18, '0'); }

} // namespace

TEST(GordicExport, LinesOfAFixtureJournalWithTheCheckTurnovers) {
    GordicJournal f;
    const GordicExport out = gordic_export(f.db(), 2026, f.entries(), QDate(2026, 3, 5));
    const QByteArray blanks42(42, ' ');
    QByteArrayList expected{
        "5/@001234560003000P340" + blanks42,
        // The 10-character company number is written whole and shifts the rest.
        ("6/@12345678900101 4 2026" + QByteArray(40, ' ')),
        "G/@31000000002000501" "0003" + fixed + amount("50000") + " " + amount("0") + " " + "  ",
        ("6/@12345678900101 4 2026" + QByteArray(40, ' ')),
        "G/@00000000001000211" "0000" + fixed + amount("100000") + " " + amount("0") + " " + "  ",
        ("6/@12345678900100 4 2026" + QByteArray(40, ' ')),
        "G/@10000000010000211" "0000" + fixed + amount("0") + " " + amount("20000") + " " + "  ",
        "G/@10000000010000501" "0003" + fixed + amount("20000") + " " + amount("0") + " " + "  ",
        // The same document in the next month has a header of its own.
        ("6/@12345678900200 4 2026" + QByteArray(40, ' ')),
        "G/@05000000010000602" "0000" + fixed + amount("0") + " " + amount("125") + "-" + "  ",
    };
    EXPECT_EQ(out.bytes, expected.join("\r\n") + "\r\n");
    EXPECT_EQ(expected[0].size(), 64);
    EXPECT_EQ(expected[2].size(), 111);
    EXPECT_EQ(out.lines, 10);

    ASSERT_EQ(out.turnovers.size(), 3u);
    EXPECT_EQ(std::make_pair(out.turnovers[0].su, out.turnovers[0].au), std::make_pair(211, 0));
    EXPECT_DOUBLE_EQ(out.turnovers[0].debit, 1000);
    EXPECT_DOUBLE_EQ(out.turnovers[0].credit, 200);
    EXPECT_EQ(std::make_pair(out.turnovers[1].su, out.turnovers[1].au), std::make_pair(501, 3));
    EXPECT_DOUBLE_EQ(out.turnovers[1].debit, 700);
    EXPECT_DOUBLE_EQ(out.turnovers[2].credit, -1.25);

    GordicEntries without = f.entries();
    without.opening_balances = false;
    const GordicExport current = gordic_export(f.db(), 2026, without, QDate(2026, 3, 5));
    EXPECT_EQ(current.lines, 6);
    EXPECT_FALSE(current.bytes.contains("0101 4 2026"));
    ASSERT_EQ(current.turnovers.size(), 3u);
    EXPECT_DOUBLE_EQ(current.turnovers[0].debit, 0);
    EXPECT_DOUBLE_EQ(current.turnovers[1].debit, 200);
}

TEST(GordicExport, AmountsNamesAndTheSubjectLine) {
    EXPECT_EQ(gordic_amount(2.5), QStringLiteral("000000000000000250"));
    EXPECT_EQ(gordic_amount(-1.25), QStringLiteral("000000000000000125"));
    EXPECT_EQ(gordic_amount(0.005), QStringLiteral("000000000000000001"));  // halves away from zero
    EXPECT_EQ(gordic_amount(0), QString(18, QLatin1Char('0')));
    const QDateTime now(QDate(2025, 3, 5), QTime(14, 29, 7));
    EXPECT_EQ(gordic_file_name(now), QStringLiteral("56Gg_20250305_142907.txt"));
    EXPECT_EQ(gordic_subject(3, 2025, now, QStringLiteral("12345")), QStringLiteral("WinUCR21 03/2025 5.3.2025 14:29:07 00012345"));
    EXPECT_EQ(gordic_subject(0, 2025, now, QStringLiteral("12345678")), QStringLiteral("WinUCR21 01/2025 5.3.2025 14:29:07 12345678"));
}

TEST(GordicExport, FileGoesIntoANewFolderWholeAndAgainOverTheSameName) {
    test::TempFolder temp;
    GordicExport out;
    out.bytes = "5/@\r\n";
    const QString folder = temp.file(QStringLiteral("a/b/export"));
    const QString path = save_gordic_export(folder, QStringLiteral("56Gg_20250305_142907.txt"), out);
    EXPECT_EQ(path, folder + QStringLiteral("/56Gg_20250305_142907.txt"));
    out.bytes = "again\r\n";
    save_gordic_export(folder, QStringLiteral("56Gg_20250305_142907.txt"), out);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("again\r\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("56Gg_20250305_142907.txt")});
    // A folder that cannot be made: nothing is written.
    temp.write(QStringLiteral("plain"), "x");
    EXPECT_THROW(save_gordic_export(temp.file(QStringLiteral("plain/sub")), QStringLiteral("x.txt"), out), std::exception);
}

TEST(GordicExportWindow, WritesTheFileBuildsTheSubjectAndShowsTheTurnovers) {
    GordicJournal f;
    f.firm.makeCurrent();
    QFile::copy(test::shipped_data(QStringLiteral("sablony/uc_gordic_obraty.mrt")),
                f.firm.templatesFolder() + QStringLiteral("/uc_gordic_obraty.mrt"));
    write_firm_setup(f.db(), FirmSetup{QStringLiteral("Obec Lhota"), {}, {}, QStringLiteral("123456"), {}});
    const QString saved_root = module_state().install_root;
    module_state().install_root = f.temp.path();
    const QString ini = f.temp.file(QStringLiteral("Morvel.ini"));
    const QString folder = f.temp.file(QStringLiteral("export/56gg"));
    write_ini_string(ini, QStringLiteral("Cesty"), QStringLiteral("Export"), folder);
    QStringList errors;
    ledger_messages().error = [&](const QString& text) { errors << text; };

    {
        GordicExportWindow w(f.session);
        w.show();
        auto* turnovers = w.findChild<QPushButton*>(QStringLiteral("btKontrolniObraty"));
        auto* subject = w.findChild<QLineEdit*>(QStringLiteral("scPredmet"));
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("scIcoUctujici"))->text(), QStringLiteral("123456"));
        EXPECT_FALSE(turnovers->isEnabled());
        EXPECT_FALSE(subject->isEnabled());

        QTest::keyClick(w.findChild<QPushButton*>(QStringLiteral("btVytvorSoubor")), Qt::Key_Return);
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        const QString name = w.findChild<QLabel*>(QStringLiteral("lbSoubor"))->text();
        EXPECT_TRUE(name.startsWith(QStringLiteral("56Gg_")));
        EXPECT_EQ(w.writtenPath(), folder + QLatin1Char('/') + name);
        QFile file(w.writtenPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The processing organisation defaults to the firm's number too; all twelve months.
        EXPECT_TRUE(file.readAll().startsWith("5/@00123456"));
        EXPECT_EQ(w.exported().lines, 12);
        EXPECT_TRUE(subject->isEnabled());
        EXPECT_TRUE(subject->text().startsWith(QStringLiteral("WinUCR21 01/2026 "))) << subject->text().toStdString();
        EXPECT_TRUE(subject->text().endsWith(QStringLiteral(" 00123456")));
        EXPECT_EQ(message_window_instance()->label()->text(), QStringLiteral("Byl vytvořen soubor     ") + name);
        ASSERT_TRUE(turnovers->isEnabled());

        const QString preview = test::preview_text_of([&] { turnovers->click(); });
        EXPECT_TRUE(preview.contains(QStringLiteral("KONTROLNÍ  OBRATY  EXPORTU  GORDIC  56Gg"))) << preview.toStdString();
        EXPECT_TRUE(preview.contains(QStringLiteral("1 999,00")));  // 211: 1 000 + 999

        w.findChild<QAction*>(QStringLiteral("acCopyToClipboard"))->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), subject->text());
        EXPECT_EQ(message_window_instance()->label()->text(), QStringLiteral("Text byl zkopírován do schránky."));

        // Asking for other months leaves nothing to check until the next export.
        w.findChild<QSpinBox*>(QStringLiteral("scMesDo"))->setValue(3);
        EXPECT_FALSE(turnovers->isEnabled());
        w.findChild<QLineEdit*>(QStringLiteral("scIcoZpracovatele"))->setText(QStringLiteral("87654321"));
        w.hide();
    }
    EXPECT_EQ(read_ini_string(ini, QStringLiteral("Gordic56Gg"), QStringLiteral("ICO_zpracovatele"), QString()),
              QStringLiteral("87654321"));
    EXPECT_EQ(read_ini_string(ini, QStringLiteral("Cesty"), QStringLiteral("Export"), QString()), folder);
    reset_ledger_messages();
    module_state().install_root = saved_root;
}
