#pragma once
#include <QString>

#include <vector>

namespace morvel::livestock {

// The stock of one category in one stable while movements are entered.
struct StockLine {
    int category = 0;
    int stable = 0;
    int pieces = 0;
    double kg = 0;
    double crowns = 0;
    double accumulated = 0;  // accounting depreciation; 0 for group records

    // The fixed-width line the entry window reads: category (3), stable (2), pieces (6),
    // kilograms, crowns and accumulated depreciation (12 each, two decimals with a comma).
    QString text() const;
};

// The stock lines in the order first met: built when movement entry starts and kept up to date by
// every row written, so the entry window sees the new stock without reading the tables again.
class StockList {
public:
    void clear() { lines_.clear(); }
    // Adds to the line of the category and stable, or appends one with these values.
    void merge(int category, int stable, int pieces, double kg, double crowns, double accumulated);
    // The line of a category and stable; a zero line when there is none.
    StockLine stock(int category, int stable) const;
    const std::vector<StockLine>& lines() const { return lines_; }

private:
    std::vector<StockLine> lines_;
};

} // namespace morvel::livestock
