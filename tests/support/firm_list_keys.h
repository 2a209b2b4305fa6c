#pragma once
#include "shared/ui_helpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace morvel::test {

// Esc while a main window's firm list is dropped down leaves the list, as Esc leaves any list:
// the program goes on, "Změnit" is offered again.
inline void expect_esc_leaves_firm_list(QWidget& window) {
    show_active(&window);
    auto* change = window.findChild<QPushButton*>(QStringLiteral("btZmenit"));
    ASSERT_NE(change, nullptr);
    change->click();
    auto* list = window.findChild<QComboBox*>(QStringLiteral("cbFirmy"));
    ASSERT_TRUE(wait_until([list] { return list->view()->isVisible(); }));
    QTest::keyClick(list->view(), Qt::Key_Escape);
    wait_until([list] { return !list->isVisible(); });
    EXPECT_TRUE(window.isVisible()) << "Esc in the firm list ended the program";
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(change->isEnabled());
}

} // namespace morvel::test
