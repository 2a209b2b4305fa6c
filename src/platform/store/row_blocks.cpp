#include "platform/store/row_blocks.h"

namespace morvel::store {

const Record* RowBlocks::find(int position) const {
    const int first = blockStart(position);
    for (size_t i = 0; i < blocks_.size(); ++i) {
        if (blocks_[i].first != first) continue;
        if (i > 0) {
            Block used = std::move(blocks_[i]);
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(i));
            blocks_.push_front(std::move(used));
        }
        const std::vector<Record>& rows = blocks_.front().rows;
        const size_t slot = static_cast<size_t>(position - first);
        return slot < rows.size() ? &rows[slot] : nullptr;
    }
    return nullptr;
}

void RowBlocks::keep(int first, std::vector<Record> rows) {
    forget(first);
    blocks_.push_front(Block{first, std::move(rows)});
    while (static_cast<int>(blocks_.size()) > blocksKept_) blocks_.pop_back();
}

void RowBlocks::forget(int position) {
    const int first = blockStart(position);
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
        if (it->first == first) {
            blocks_.erase(it);
            return;
        }
}

} // namespace morvel::store
