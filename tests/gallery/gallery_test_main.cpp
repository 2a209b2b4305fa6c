#include "gallery/offscreen_screen.h"
#include "shared/widgets/keyboard_rules.h"

#include <QApplication>
#include <gtest/gtest.h>

// The windows are judged on the desk they must fit: one screen of 1280×1024.
int main(int argc, char** argv) {
    morvel::gallery::use_offscreen_desk();
    QApplication app(argc, argv);
    morvel::install_keyboard_rules();  // as every program has them: the windows are judged as shown
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
