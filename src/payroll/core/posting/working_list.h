#pragma once
#include <QList>
#include <QString>

#include <map>
#include <tuple>

namespace morvel::payroll {

// Where a posting line goes: the posting item (101 gross wages ... 904 premium discounts) and the
// account, cost centre and output of the journal.
struct PostingKey {
    int code = 0;
    int su = 0;
    int au = 0;
    int centre = 0;
    int output = 0;

    auto tied() const { return std::tie(code, su, au, centre, output); }
    friend bool operator<(const PostingKey& a, const PostingKey& b) { return a.tied() < b.tied(); }
    friend bool operator==(const PostingKey& a, const PostingKey& b) { return a.tied() == b.tied(); }
};

struct PostingLine {
    PostingKey key;
    double debit = 0;
    double credit = 0;
};

// The lines a payroll posting collects, one per key in key order. Every addition is kept to
// hallers, so that the sum of a line is the sum of what the journal shows.
class WorkingList {
public:
    void add(const PostingKey& key, double debit, double credit);
    void addDebit(const PostingKey& key, double amount) { add(key, amount, 0); }
    void addCredit(const PostingKey& key, double amount) { add(key, 0, amount); }
    void merge(const WorkingList& other);

    bool isEmpty() const { return lines_.empty(); }
    int size() const { return static_cast<int>(lines_.size()); }
    QList<PostingLine> lines() const;
    PostingLine line(const PostingKey& key) const;
    double totalDebit() const;
    double totalCredit() const;
    // The line with the largest debit (credit); the first of equal maxima in key order.
    PostingKey largestDebit() const;
    PostingKey largestCredit() const;

private:
    std::map<PostingKey, std::pair<double, double>> lines_;
};

// An amount kept to hallers, halves to the even neighbour.
double to_hallers(double amount);

} // namespace morvel::payroll
