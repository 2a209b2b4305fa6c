#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace morvel::payroll {

// How a card column is entered in the card window.
enum class CardEntryKind { Text, Integer, Decimal, Date, OptionalDate, Check, Memo, Choice, Shown };

// One entry of the card window: page, group box, caption, the Os_karty column it edits.
struct CardField {
    int page;
    QString group;
    QString column;
    QString caption;
    CardEntryKind kind;
    int length = 0;  // characters; for a decimal entry its length with the comma
};

inline const QStringList card_pages{QStringLiteral("Osobní"), QStringLiteral("Daňové"), QStringLiteral("Průměry"),
                                    QStringLiteral("Volitelné"), QStringLiteral("Texty"), QStringLiteral("ČSSZ"),
                                    QStringLiteral("Cizozemci")};

// Every entry of the card window in page and tab order.
const std::vector<CardField>& card_fields();

// A list whose items stand for codes of the column.
struct CardChoice {
    QStringList items;
    QVariantList codes;
};
CardChoice card_choice(const QString& column);

} // namespace morvel::payroll
