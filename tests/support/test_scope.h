#pragma once
#include <QObject>

namespace morvel::test {

// An object that lives as long as the running test. Watchers that poll for a window hang their
// timers on it, so that none outlives its test and reaches into a finished test's variables when
// a later test opens a window of the same name (more likely the slower the machine).
QObject* test_scope();

// Gives every test a scope of its own; installed once by the test main.
void install_test_scopes();

} // namespace morvel::test
