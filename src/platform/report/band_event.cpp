#include "platform/report/band_event.h"

#include "platform/report/report_error.h"

namespace morvel::report {

int BandEvent::index_of(const QString& item) const {
    for (size_t i = 0; i < band_.items.size(); ++i)
        if (band_.items[i].name.compare(item, Qt::CaseInsensitive) == 0) return int(i);
    throw ReportError(QStringLiteral("Pás „%1“ nemá prvek „%2“.").arg(band_.name, item));
}

QVariant BandEvent::item_value(const QString& item) const {
    const int i = index_of(item);
    const ItemState& s = items_[size_t(i)];
    return s.value.isNull() && band_.items[size_t(i)].kind == ItemKind::Text ? QVariant(band_.items[size_t(i)].text)
                                                                            : s.value;
}

void BandEvent::set_text(const QString& item, const QString& text) {
    items_[size_t(index_of(item))].value = text;
}

void BandEvent::set_visible(const QString& item, bool visible) {
    items_[size_t(index_of(item))].visible = visible;
}

void BandEvent::set_color(const QString& item, const QColor& color) {
    items_[size_t(index_of(item))].color = color;
}

} // namespace morvel::report
