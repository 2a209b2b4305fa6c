#include "shared/core/processes.h"
#include "shared/widgets/shell_copy.h"

#include "support/temp_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace morvel;

namespace {
// Answers the next message box with `button` once it shows; the text it showed goes to `seen`.
void answer_next_box(QMessageBox::StandardButton button, QString* seen) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, button, seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box && box->isVisible()) {
                *seen = box->text();
                box->button(button)->click();
                poll->deleteLater();
                return;
            }
        }
    });
    poll->start(10);
}
} // namespace

TEST(ShellCopy, OverwriteQuestionIsAskedInCzech) {
    test::TempFolder temp;
    temp.write("src/Setup.db", "new");
    temp.write("dst/Setup.db", "old");
    QString seen;
    answer_next_box(QMessageBox::Yes, &seen);
    EXPECT_TRUE(copy_files_shell(temp.file("src/*.db"), temp.file("dst")));
    EXPECT_TRUE(seen.contains(QString::fromUtf8("Chcete jej nahradit?")));
    EXPECT_EQ(temp.read("dst/Setup.db"), "new");

    temp.write("src/Setup.db", "newer");
    answer_next_box(QMessageBox::Cancel, &seen);
    EXPECT_FALSE(copy_files_shell(temp.file("src/*.db"), temp.file("dst")));
    EXPECT_EQ(temp.read("dst/Setup.db"), "new");
}

TEST(ShellCopy, ProgramThatDoesNotStartIsReported) {
    QString seen;
    answer_next_box(QMessageBox::Ok, &seen);
    EXPECT_EQ(run_and_wait_shell("/nonexistent/Ledgrix", {"menu"}), -1);
    EXPECT_TRUE(seen.contains("/nonexistent/Ledgrix"));
    EXPECT_EQ(run_and_wait_shell("/bin/false", {}), 1);
}
