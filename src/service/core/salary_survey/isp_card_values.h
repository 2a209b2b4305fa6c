#pragma once
#include <QString>
#include <QStringList>

namespace morvel::service {

// The card field Udaj_pro_ISP: eleven survey values each enclosed by "*" ("*v1*v2*…*v11*").
constexpr int kIspCardValueCount = 11;

// Value k (1-11): the text between the k-th and the (k+1)-th "*" without its trailing blanks;
// empty when the field holds fewer than k+1 "*".
QString isp_card_value(const QString& field, int k);
// The eleven values as the card completion shows them: only a field of exactly twelve "*" (after
// its trailing blanks) gives values, any other gives eleven empty texts.
QStringList isp_card_values_shown(const QString& field);
// "*" v1 "*" … v11 "*".
QString isp_card_field(const QStringList& values);

} // namespace morvel::service
