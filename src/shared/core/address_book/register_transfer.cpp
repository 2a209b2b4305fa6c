#include "shared/core/address_book/register_transfer.h"

namespace morvel {

namespace {
constexpr int line_room = 30; // characters of a name line

bool filled(const QString& text) {
    return !text.trimmed().isEmpty();
}

QString street_line(const RegisterFound& f, const RegisterChoice& c) {
    QString line;
    if (!f.street.isEmpty())
        line = f.street;
    else if (c.town_part && filled(f.town_part))
        line = f.town_part;
    else if (c.town && filled(f.town))
        line = f.town;
    if (c.house_number && filled(f.house_number)) line = (line + QLatin1Char(' ') + f.house_number).trimmed();
    if (c.orientation_number && filled(f.orientation_number))
        line = line.isEmpty() ? f.orientation_number : line + QLatin1Char('/') + f.orientation_number;
    return line;
}
} // namespace

RegisterChoice default_register_choice(const RegisterFound& f) {
    RegisterChoice c;
    c.name = filled(f.name);
    c.street = filled(f.street);
    c.house_number = filled(f.house_number);
    c.orientation_number = filled(f.orientation_number);
    c.town = filled(f.town);
    c.town_part = filled(f.town_part) && f.town_part.trimmed() != f.town.trimmed();
    c.postcode = filled(f.postcode);
    c.dic = filled(f.dic);
    return c;
}

AddressLines transfer_register_values(const RegisterFound& f, const RegisterChoice& c, AddressLines lines) {
    if (c.name) {
        lines.name = f.name.left(line_room);
        lines.addition = f.name.mid(line_room, line_room);
    }
    if (c.street || c.house_number || c.orientation_number) lines.street = street_line(f, c);
    if (c.town) {
        lines.town = f.town;
        if (c.town_part && filled(f.town_part)) lines.town += QStringLiteral(", ") + f.town_part;
    }
    if (c.postcode) lines.postcode = (f.postcode.left(3) + QLatin1Char(' ') + f.postcode.mid(3, 2)).trimmed();
    if (c.dic) lines.dic = f.dic;
    return lines;
}

} // namespace morvel
