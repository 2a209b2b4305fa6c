#pragma once
#include "platform/report/report_model.h"

#include <QColor>
#include <QVariant>

#include <functional>
#include <vector>

namespace morvel::report {

// What one printed band holds: the value and visibility of each of its items.
struct ItemState {
    QVariant value;  // text items: null unless an event set a text
    bool visible = true;
    QColor color;    // invalid: the item's own colour
};

// Handed to a band's before_print callback just before the band prints; changes apply to this
// printing of the band only.
class BandEvent {
public:
    BandEvent(const Band& band, std::vector<ItemState>& items, int page,
              std::function<QVariant(const QString&)> lookup)
        : band_(band), items_(items), page_(page), lookup_(std::move(lookup)) {}

    const Band& band() const { return band_; }
    int page() const { return page_; }  // 1-based page the band is about to print on
    // A field of the current row ("name" or "dataset.name") or a variable; null when unknown.
    QVariant value_of(const QString& name) const { return lookup_(name); }
    // The value an item is about to print.
    QVariant item_value(const QString& item) const;
    void set_text(const QString& item, const QString& text);
    void set_visible(const QString& item, bool visible);
    void set_color(const QString& item, const QColor& color);
    void set_band_visible(bool visible) { band_visible_ = visible; }
    bool band_visible() const { return band_visible_; }

private:
    int index_of(const QString& item) const;

    const Band& band_;
    std::vector<ItemState>& items_;
    int page_;
    std::function<QVariant(const QString&)> lookup_;
    bool band_visible_ = true;
};

} // namespace morvel::report
