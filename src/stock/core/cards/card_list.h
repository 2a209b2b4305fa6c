#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace morvel::stock {

// "Zobrazit": which cards the monthly movements window lists.
enum class CardDisplay { All, NonZero, Zero, Negative };

// The filter fields of the monthly movements window; blank fields set no condition.
struct CardListFilter {
    QString store;         // sklad equals it
    QString group;         // mat_sk equals it
    QString nomenclature;  // begins with it, any letter case
    QString name;          // contains it, any letter case
    CardDisplay display = CardDisplay::All;
    int order = 0;         // "Třídění" 0-5
};

// The condition (typed texts as parameters, never in the text) and the index of the order.
struct CardListQuery {
    QString condition;
    QVariantList params;
    QString index;
};
CardListQuery card_list_query(const CardListFilter& filter);

// The captions of "Třídění", in order.
QStringList card_order_captions();

// A price-level value with the decimals of its field, "1 234,50"; "..." when it is 0 within 0.001.
QString level_value_text(double value, int decimals);
// A card's row is written in red when its quantity, rounded to a whole number, is negative.
bool shows_negative(double quantity);

} // namespace morvel::stock
