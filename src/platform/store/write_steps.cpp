#include "platform/store/write_steps.h"

namespace morvel::store {

namespace {

std::function<void(const QString&)>& observer() {
    static std::function<void(const QString&)> installed;
    return installed;
}

} // namespace

void write_step(const QString& name) {
    if (observer()) observer()(name);
}

bool write_steps_observed() { return static_cast<bool>(observer()); }

void set_write_step_observer(std::function<void(const QString& name)> observer_) { observer() = std::move(observer_); }

} // namespace morvel::store
