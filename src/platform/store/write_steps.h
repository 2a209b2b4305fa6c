#pragma once
#include <QString>
#include <functional>

namespace morvel::store {

// The named points of the writes that must survive a kill: each is called just before a write
// that lands on its own (a transaction's commit, a file saved whole, each step of a change over
// several files). Tests kill a child process there, at every step in turn, and check what each
// kill left; in a program nobody observes them.
void write_step(const QString& name);
bool write_steps_observed();
void set_write_step_observer(std::function<void(const QString& name)> observer);

} // namespace morvel::store
