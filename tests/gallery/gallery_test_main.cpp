#include "gallery/offscreen_screen.h"

#include <QApplication>
#include <gtest/gtest.h>

// The windows are judged on the desk they must fit: one screen of 1280×1024.
int main(int argc, char** argv) {
    morvel::gallery::use_offscreen_desk();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
