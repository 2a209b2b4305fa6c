#include "shared/widgets/step_list_run.h"
#include "ui_helpers.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace morvel;

// A year end's log line longer than its box stays whole on screen: it wraps, within the width.
TEST(StepListLog, LongLinesWrapWithinTheLogsWidth) {
    QListWidget log;
    wrap_long_lines(&log);
    log.resize(240, 200);
    log.show();
    const QString line = QStringLiteral("Tabulka Osnova.db byla převedena do složky /data/FIRMA27/Ucet a "
                                        "zachovány zůstaly všechny analytické účty");
    log.addItem(line);
    log.addItem(QStringLiteral("Hotovo."));
    QApplication::processEvents();
    const QRect long_line = log.visualItemRect(log.item(0));
    EXPECT_LE(long_line.right(), log.viewport()->width());
    EXPECT_GE(long_line.height(), 2 * log.fontMetrics().height());  // two lines at least
    EXPECT_FALSE(log.horizontalScrollBar()->isVisible());
    EXPECT_GT(log.visualItemRect(log.item(1)).top(), long_line.top());
}
