#include "livestock/core/values/animal_values.h"

#include "platform/store/query.h"
#include "platform/store/record.h"

#include <algorithm>
#include <array>

namespace morvel::livestock {

namespace {

// The monthly column names, made once: the reports sum them for every animal of the herd.
struct MonthColumns {
    std::array<QString, 12> kg, kg_correction, crowns, crowns_correction, asset_value, depreciation;
    MonthColumns() {
        for (int n = 1; n <= 12; ++n) {
            const QString s = QString::number(n);
            kg[n - 1] = QStringLiteral("kg_") + s;
            kg_correction[n - 1] = QStringLiteral("kg_kor_") + s;
            crowns[n - 1] = QStringLiteral("Koruny_") + s;
            crowns_correction[n - 1] = QStringLiteral("Koruny_kor_") + s;
            asset_value[n - 1] = QStringLiteral("kcs_") + s;
            depreciation[n - 1] = QStringLiteral("odpis_") + s;
        }
    }
};

const MonthColumns& month_columns() {
    static const MonthColumns columns;
    return columns;
}

} // namespace

AnimalValues animal_values(const store::Record& row, int month) {
    const MonthColumns& c = month_columns();
    AnimalValues v{row.number(QStringLiteral("kg_0")), row.number(QStringLiteral("koruny_0")),
                   row.number(QStringLiteral("kcs_0")), row.number(QStringLiteral("opravky_0"))};
    for (int n = 0; n < std::min(month, 12); ++n) {
        v.kg += row.number(c.kg[n]) + row.number(c.kg_correction[n]);
        v.crowns += row.number(c.crowns[n]) + row.number(c.crowns_correction[n]);
        v.asset_value += row.number(c.asset_value[n]);
        v.accumulated += row.number(c.depreciation[n]);
    }
    return v;
}

AnimalValues animal_values(const store::Query& query, int first, int month) {
    const auto at = [&](int i) { return query.value(first + i).toDouble(); };
    AnimalValues v{at(0), at(1), at(2), at(3)};
    for (int n = 0; n < std::min(month, 12); ++n) {
        const int c = 4 + 6 * n;  // the order of animal_value_columns
        v.kg += at(c) + at(c + 1);
        v.crowns += at(c + 2) + at(c + 3);
        v.asset_value += at(c + 4);
        v.accumulated += at(c + 5);
    }
    return v;
}

QString animal_value_columns(int month) {
    QString columns = QStringLiteral("kg_0, koruny_0, kcs_0, opravky_0");
    for (int n = 1; n <= std::min(month, 12); ++n)
        columns += QStringLiteral(", kg_%1, kg_kor_%1, Koruny_%1, Koruny_kor_%1, kcs_%1, odpis_%1").arg(n);
    return columns;
}

} // namespace morvel::livestock
