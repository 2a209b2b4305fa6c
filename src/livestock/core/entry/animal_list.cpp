#include "livestock/core/entry/animal_list.h"

#include "livestock/core/records/record_writer.h"
#include "livestock/core/values/animal_values.h"
#include "platform/store/database.h"
#include "platform/grouped_number.h"
#include "platform/store/record.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::livestock {

std::vector<AnimalLine> held_animals(store::Database& db, int category, int stable, int month, bool asset_value) {
    std::vector<AnimalLine> animals;
    store::Query q = db.query(QStringLiteral("SELECT * FROM Zvi_pol WHERE (mesic_zuctovani_vyr IS NULL OR "
                                             "mesic_zuctovani_vyr = 0) AND Kategorie = ? AND Staj = ? "
                                             "ORDER BY Inv_cislo, Pocitadlo"),
                              {category, stable});
    while (q.next()) {
        const store::Record row = q.record();
        const AnimalValues v = animal_values(row, month);
        animals.push_back({row.value(QStringLiteral("Pocitadlo")).toLongLong(), row.number(QStringLiteral("Inv_cislo")),
                           v.kg, asset_value ? v.asset_value : v.crowns, false});
    }
    return animals;
}

QString animal_line_text(const AnimalLine& animal, bool with_kg) {
    QString line = format_fixed_comma(12, 0, animal.number);
    if (with_kg) line += format_fixed_comma(8, 0, animal.kg);
    line += pad_text(grouped_number(fixed_decimal_text(animal.value, 2, DecimalRounding::HalfEven)), 14, QLatin1Char(' '), true) +
            spaces(3);
    line += animal.marked ? QStringLiteral("ANO") : spaces(3);
    return line;
}

MarkedAnimals marked_animals(const std::vector<AnimalLine>& animals) {
    MarkedAnimals m;
    for (const AnimalLine& a : animals)
        if (a.marked) {
            ++m.count;
            m.value += a.value;
        }
    return m;
}

int find_animal(const std::vector<AnimalLine>& animals, const QString& typed) {
    bool ok = false;
    const double number = typed.trimmed().toDouble(&ok);
    if (!ok) return -1;
    for (size_t i = 0; i < animals.size(); ++i)
        if (std::fabs(animals[i].number - number) < 0.001) return int(i);
    return -1;
}

QStringList held_herd_numbers(store::Database& db) {
    QStringList numbers;
    store::Query q = db.query(
        QStringLiteral("SELECT Inv_cislo FROM Zvi_pol WHERE mesic_zuctovani_vyr IS NULL OR mesic_zuctovani_vyr = 0"));
    while (q.next()) numbers << herd_number_line(q.value(0).toDouble());
    return numbers;
}

} // namespace morvel::livestock
