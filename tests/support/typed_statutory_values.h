#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <utility>

#include <gtest/gtest.h>

namespace morvel::test {

// A year's statutory values as a user types them into the wage settings' Legislativa page, for a
// year the built-in tables do not know. Test inputs, not the law's figures.
inline constexpr std::pair<const char*, const char*> typed_statutory_values[] = {
    {"scMinimalniMzda", "24000"},     {"scMaxVzSoc", "2400000"},       {"scPrumernaMzda", "50000"},
    {"scRedukcniHranice1", "300,10"}, {"scRedukcniHranice2", "450,20"}, {"scRedukcniHranice3", "900,40"}};

// Types them by keys into the open wage settings window and saves; a refusal closes it, so that
// it cannot hang the test.
inline void type_statutory_values(QWidget* settings) {
    for (const auto& [name, text] : typed_statutory_values) {
        auto* edit = settings->findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    settings->findChild<QPushButton*>("btUlozit")->click();
    if (settings->isVisible()) settings->close();
}

} // namespace morvel::test
