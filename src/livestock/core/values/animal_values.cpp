#include "livestock/core/values/animal_values.h"

#include "platform/store/record.h"

#include <algorithm>

namespace morvel::livestock {

AnimalValues animal_values(const store::Record& row, int month) {
    AnimalValues v{row.number(QStringLiteral("kg_0")), row.number(QStringLiteral("koruny_0")),
                   row.number(QStringLiteral("kcs_0")), row.number(QStringLiteral("opravky_0"))};
    for (int n = 1; n <= std::min(month, 12); ++n) {
        const QString s = QString::number(n);
        v.kg += row.number(QStringLiteral("kg_") + s) + row.number(QStringLiteral("kg_kor_") + s);
        v.crowns += row.number(QStringLiteral("Koruny_") + s) + row.number(QStringLiteral("Koruny_kor_") + s);
        v.asset_value += row.number(QStringLiteral("kcs_") + s);
        v.accumulated += row.number(QStringLiteral("odpis_") + s);
    }
    return v;
}

} // namespace morvel::livestock
