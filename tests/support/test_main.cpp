#include "platform/private_files.h"
#include "shared/widgets/keyboard_rules.h"
#include "shared/widgets/message_window.h"
#include "support/test_scope.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// One QApplication for every test program: window tests run under the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    morvel::install_keyboard_rules();  // as every program has them
    morvel::install_widget_dialogs();
    // As every program narrows it at its start: what a fixture writes is no older firm's file to
    // be narrowed at an opening (the tests of modes set the usual umask 022 themselves).
    morvel::apply_private_umask();
    ::testing::InitGoogleTest(&argc, argv);
    morvel::test::install_test_scopes();
    return RUN_ALL_TESTS();
}
