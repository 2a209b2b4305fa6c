#include "shared/core/module_state.h"

namespace morvel {

ModuleState& module_state() {
    static ModuleState state;
    return state;
}

} // namespace morvel
