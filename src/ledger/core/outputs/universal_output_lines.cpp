/*
 * Turns the sorted stream of rows into report lines, one per call of next. next pulls rows until
 * pending_ holds something; take compares the group values with those of the previous row, closes
 * the levels up to the outermost change, then adds the row to the sums. The grand total comes
 * once, after the last row.
 */
#include "ledger/core/outputs/universal_output_lines.h"

#include "ledger/core/outputs/universal_output_fields.h"

namespace morvel::ledger {

UniversalLines::UniversalLines(UniversalRows& rows, const UniversalEntries& entries, bool itemised)
    : rows_(rows), itemised_(itemised) {
    for (size_t i = 0; i < 4; ++i) {
        codes_[i] = universal_code(entries.groups[i]);
        printed_[i] = !entries.groups[i].trimmed().isEmpty();
    }
}

UniversalLine UniversalLines::sums_line(UniversalLine::Kind kind, int level, Sums& sums) {
    UniversalLine line;
    line.kind = kind;
    line.level = level;
    line.amount = sums.amount.value();
    line.nj1 = sums.nj1.value();
    line.nj2 = sums.nj2.value();
    sums = Sums();
    return line;
}

void UniversalLines::close_levels(int up_to) {
    for (int level = 1; level <= up_to; ++level) {
        // Taken before the printed test because it also resets the sums, which an unprinted level
        // needs too.
        UniversalLine line = sums_line(UniversalLine::Kind::Subtotal, level, sums_[size_t(level - 1)]);
        if (!printed_[size_t(level - 1)]) continue;
        for (int k = level; k <= 4; ++k) line.values[size_t(k - 1)] = texts_[size_t(k - 1)];
        pending_.push_back(std::move(line));
    }
}

void UniversalLines::take(const UniversalRow& row) {
    std::array<QString, 4> texts = texts_;
    int changed = 0;  // the outermost level whose text changed
    for (int i = 0; i < 4; ++i) {
        const QVariant& value = row.group_values[size_t(i)];
        // Equal values give equal texts; only a changed value needs its text.
        if (!started_ || value != raw_[size_t(i)]) {
            texts[size_t(i)] = group_value_text(codes_[size_t(i)], value);
            raw_[size_t(i)] = value;
            // The outermost change wins: if levels 1 and 3 change, levels 1 to 3 close.
            if (started_ && texts[size_t(i)] != texts_[size_t(i)]) changed = i + 1;
        }
    }
    // Must run before texts_ is replaced, as the subtotal lines show the values of the group that
    // ends.
    if (changed) close_levels(changed);
    texts_ = texts;
    started_ = true;
    // The row's millionths once, added to the four levels and the total.
    Sums row_sums;
    row_sums.amount.add(row.amounts);
    row_sums.nj1.add(row.nj1);
    row_sums.nj2.add(row.nj2);
    for (Sums& s : sums_) {
        s.amount.add(row_sums.amount);
        s.nj1.add(row_sums.nj1);
        s.nj2.add(row_sums.nj2);
    }
    if (itemised_) {
        UniversalLine line;
        line.row = row;
        pending_.push_back(std::move(line));
    }
}

std::optional<UniversalLine> UniversalLines::next() {
    // A row may queue no line at all or several, so reading goes on until one is there.
    while (pending_.empty() && !done_) {
        if (rows_.next(row_)) {
            take(row_);
            continue;
        }
        if (started_) close_levels(4);
        // Without rows the total still comes, with no subtotals before it.
        pending_.push_back(sums_line(UniversalLine::Kind::Total, 0, sums_[4]));
        done_ = true;
    }
    if (pending_.empty()) return std::nullopt;
    UniversalLine line = std::move(pending_.front());
    pending_.pop_front();
    return line;
}

} // namespace morvel::ledger
