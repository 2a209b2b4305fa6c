#include "payroll/core/posting/working_list.h"

#include "shared/core/decimal_rounding.h"

namespace morvel::payroll {

double to_hallers(double amount) { return round_decimal(amount, 2, DecimalRounding::HalfEven); }

void WorkingList::add(const PostingKey& key, double debit, double credit) {
    auto& [d, c] = lines_[key];
    d = to_hallers(d + debit);
    c = to_hallers(c + credit);
}

void WorkingList::merge(const WorkingList& other) {
    for (const auto& [key, sides] : other.lines_) add(key, sides.first, sides.second);
}

QList<PostingLine> WorkingList::lines() const {
    QList<PostingLine> out;
    out.reserve(size());
    for (const auto& [key, sides] : lines_) out.append({key, sides.first, sides.second});
    return out;
}

PostingLine WorkingList::line(const PostingKey& key) const {
    const auto it = lines_.find(key);
    if (it == lines_.end()) return {key, 0, 0};
    return {key, it->second.first, it->second.second};
}

double WorkingList::totalDebit() const {
    double sum = 0;
    for (const auto& [key, sides] : lines_) sum += sides.first;
    return to_hallers(sum);
}

double WorkingList::totalCredit() const {
    double sum = 0;
    for (const auto& [key, sides] : lines_) sum += sides.second;
    return to_hallers(sum);
}

namespace {
template <typename Side>
PostingKey largest_of(const std::map<PostingKey, std::pair<double, double>>& lines, Side side) {
    PostingKey best;
    double most = -10000000.0;
    for (const auto& [key, sides] : lines)
        if (side(sides) > most) {
            most = side(sides);
            best = key;
        }
    return best;
}
} // namespace

PostingKey WorkingList::largestDebit() const {
    return largest_of(lines_, [](const std::pair<double, double>& s) { return s.first; });
}

PostingKey WorkingList::largestCredit() const {
    return largest_of(lines_, [](const std::pair<double, double>& s) { return s.second; });
}

} // namespace morvel::payroll
