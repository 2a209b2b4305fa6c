#pragma once
#include "platform/store/record.h"

#include <deque>
#include <vector>

namespace morvel::store {

// Rows of a cursor in blocks of consecutive positions, the blocks read last kept: a walk in
// either direction reads each block once, a grid keeps the rows it shows. Positions move when a
// row is added or removed, so the cursor forgets every block then.
class RowBlocks {
public:
    RowBlocks(int blockSize, int blocksKept) : blockSize_(blockSize), blocksKept_(blocksKept) {}

    int blockSize() const { return blockSize_; }
    int blockStart(int position) const { return position - position % blockSize_; }
    // The row at `position` when its block is kept.
    const Record* find(int position) const;
    void keep(int first, std::vector<Record> rows);
    void forget(int position);  // the block holding `position`
    void clear() { blocks_.clear(); }

private:
    struct Block {
        int first;
        std::vector<Record> rows;
    };
    int blockSize_;
    int blocksKept_;
    mutable std::deque<Block> blocks_;  // the block used last in front
};

} // namespace morvel::store
