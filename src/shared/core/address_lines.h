#pragma once
#include <QString>

namespace morvel {

// "370 01 České Budějovice" -> "37001" and "České Budějovice".
QString postcode_from_line(const QString& line);
QString town_from_line(const QString& line);
// "Hlavní 123/4" -> "123/4" and "Hlavní"; leading digits ("28. října 5") are part of the street.
QString house_number_from_street(const QString& street);
QString street_without_number(const QString& street);
// "37001" -> "370 01"; any other text unchanged.
QString format_postcode(const QString& text);

} // namespace morvel
