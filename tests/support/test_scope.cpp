#include "support/test_scope.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace morvel::test {

namespace {

QObject* current_scope = nullptr;

class ScopePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { current_scope = new QObject; }
    void OnTestEnd(const ::testing::TestInfo&) override {
        delete current_scope;  // stops the timers still pending on it
        current_scope = nullptr;
    }
};

} // namespace

QObject* test_scope() { return current_scope ? current_scope : QCoreApplication::instance(); }

void install_test_scopes() { ::testing::UnitTest::GetInstance()->listeners().Append(new ScopePerTest); }

} // namespace morvel::test
