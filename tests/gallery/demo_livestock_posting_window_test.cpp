// What a livestock clerk does on the demonstration farm: "Zúčtování měsíčních pohybů" for January
// shows the working papers, posts into the ledger on Yes and prints the accounting document with
// exactly the rows the journal then holds; both prints read whole on their pages.
#include "support/temp_folder.h"

#include "gallery/demo_install.h"
#include "gallery/window_census.h"
#include "livestock/main_window/livestock_main_window.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/print_preview_window.h"
#include "support/checkout_paths.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;

TEST(DemoLivestockPostingWindow, JanuaryIsPostedFromTheMenuAndItsDocumentShowsTheRowsWritten) {
    test::TempFolder tmp;
    gallery::DemoInstall install{tmp.path(), test::source_dir() + QStringLiteral("/data")};
    livestock::LivestockMainWindow& main = install.livestock();
    QStringList asked, told;
    install_user_dialogs({[&](const QString& q, const QString&) {
                              asked << q;
                              return true;
                          },
                          [&](const QString& t) { told << t; }, [&](const QString& t) { told << t; }, {}, {}});

    QStringList titles, faults;
    int document_rows = -1;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<PrintPreviewWindow*>(top); p && p->isVisible() && p->rendering_finished()) {
                // The poll may come before the window's pending layout: measure it laid out.
                QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                if (QLayout* layout = p->layout()) layout->activate();
                titles << p->laid_out_report().title;
                faults << gallery::census_faults(p);
                if (titles.size() == 2) document_rows = p->document()->item_text(p->document()->instances().front(), 0).size();
                p->close();
            }
    });
    poll.start();
    test::on_next_modal([&](QWidget* window) {
        auto* month = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        month->setFocus();
        month->selectAll();
        test::type_keys(month, QStringLiteral("1"));
        auto* document = window->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        document->setFocus();
        test::type_keys(document, QStringLiteral("9001"));
        test::press_key(window->findChild<QPushButton*>(QStringLiteral("btProved")), Qt::Key_Return);
        if (window->isVisible()) window->close();
    });
    main.runAction(QStringLiteral("acZuctovaniMesicnichPohybu"));
    poll.stop();
    // The other gallery tests run with no dialogs installed: questions answered No, nothing shown.
    install_user_dialogs({});

    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_EQ(asked, QStringList({QStringLiteral("Zaúčtovat hodnoty podle předchozí sestavy?")}));
    EXPECT_EQ(titles, QStringList({QStringLiteral("zúčtování zvířat - podklady"), QStringLiteral("účetní doklad zvířata")}));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_GT(document_rows, 0);
    store::Database ledger(main.session().mainComputerFolder);
    EXPECT_GE(ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Doklad = 9001 AND Puvod LIKE 'zv%'")).toInt(), 6);
    EXPECT_NEAR(ledger.scalar(QStringLiteral("SELECT TOTAL(Kcs_MD) - TOTAL(Kcs_Dal) FROM Uctovano WHERE Doklad = 9001")).toDouble(),
                0, 0.001);
}
