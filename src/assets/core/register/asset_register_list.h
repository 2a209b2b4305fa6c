#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// Which assets the register shows.
enum class RegisterShown { All, PlacedThisYear, DisposedThisYear };
// The register's orders; each ends by inventory number, whole numbers by value first.
enum class RegisterOrder { Number, Centre, AccountingGroup, TaxGroup, Classification, Name };

struct RegisterFilter {
    QString number;  // part of the inventory number, any case
    RegisterShown shown = RegisterShown::All;
    RegisterOrder order = RegisterOrder::Number;
    bool isSet() const { return !number.isEmpty() || shown != RegisterShown::All; }
};

QStringList register_shown_captions();
QStringList register_order_captions();

// One line of the register: the columns its list shows, by name.
struct RegisterLine {
    qint64 row = 0;
    QVariantHash values;
    int whole(const char* column) const { return values.value(QString::fromLatin1(column)).toInt(); }
    double amount(const char* column) const { return values.value(QString::fromLatin1(column)).toDouble(); }
};

// The columns a register line holds besides Pocitadlo.
const QStringList& register_line_columns();
// The register's lines in the filter and order; the filter text is bound, never spliced in.
QList<RegisterLine> list_register(store::Database& db, const RegisterFilter& filter, int accounting_year);
int register_row_count(store::Database& db);
void delete_register_row(store::Database& db, qint64 row);

// How a line is drawn: a disposed asset red, else one placed this year green.
enum class RegisterMark { Plain, Disposed, PlacedThisYear };
RegisterMark register_mark(const RegisterLine& line, int accounting_year);

} // namespace morvel::assets
