#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace morvel::store {
class Database;
struct TableDef;
}

namespace morvel::service {

// Batches of postal money orders (TForm24, TForm25): one table SL<nnnnnn>.db per batch in the
// invoicing folder of the firm chosen on the postal tab.

QString postal_batch_table(int number);  // "SL000012"
store::TableDef postal_batch_def(const QString& table);
// The batch's table, created empty when the batch is new; gives its name.
QString open_postal_batch(store::Database& invoicing, int number);

// Rates of the post office in crowns, kept in Morvel.ini [Ceska_posta].
struct PostalRates {
    int do5000 = 43;
    int do50000 = 53;
    int za_navyseni = 7;
    int do_vlastnich_rukou = 18;
    int do_rukou_adresata = 18;
    int terminovana_vyplata = 5;
};
struct PostalSettings {
    PostalRates rates;
    int batch = 1;  // `CisloSouboru`
};
PostalSettings read_postal_fee_settings(const QString& morvel_ini);
void write_postal_fee_settings(const QString& morvel_ini, const PostalSettings& settings);

// `koruny_postovneho`: the postage of an order; 0 for an order of no amount.
int postage(int condition, bool receipt, double amount, const PostalRates& rates);

// `Datum_ok`: ddmmrr of a year 01-99, February with 29 days when rr is divisible by 4.
bool postal_date_ok(const QString& ddmmrr);

struct PostalOrder {
    qint64 id = 0;
    QString addressee, street, part, municipality, house, postcode;
    double amount = 0;
    QString reference, message;  // "Specifikace" (the payer's reference) and "Zpráva"
    int condition = 0;
    QString date;  // ddmmrr for conditions 2 and 3
    bool receipt = false;
};

inline const QStringList& postal_sort_orders() {
    static const QStringList orders{QStringLiteral("Netříděno"), QStringLiteral("Adresát"), QStringLiteral("Ulice"),
                                    QStringLiteral("Část obce"), QStringLiteral("Obec"),    QStringLiteral("PSČ"),
                                    QStringLiteral("Kč")};
    return orders;
}

struct PostalFilter {
    QString address;  // contained in addressee, street, part or municipality, any case
    QString amount;   // equal amount ("," read as ".")
    int sort = 0;     // index into postal_sort_orders()
};

// The orders of the batch as the list shows them; filter texts go to the query as values.
QList<PostalOrder> postal_orders(store::Database& invoicing, const QString& table, const PostalFilter& filter = {});
PostalOrder postal_order(store::Database& invoicing, const QString& table, qint64 id);
// Stores a new order (id 0) or the order's changes; gives its id.
qint64 save_postal_order(store::Database& invoicing, const QString& table, const PostalOrder& order);
void delete_postal_order(store::Database& invoicing, const QString& table, qint64 id);

// The entry checks of "Uložit": the first message and the field it is about, none when right.
struct EntryFault {
    QString message;
    QString field;  // object name of the field
};
std::optional<EntryFault> postal_order_fault(const PostalOrder& order, const QString& amount_text);

// The condition lines of the info panel and the print ("není", "do vlastních rukou", "vyplaťte
// dne dd.mm.rr" with "do vlastních rukou" on a second line for condition 3).
QString condition_text(const PostalOrder& order);

struct PostalTotals {
    int count = 0;
    double amounts = 0;
    double postage = 0;
};
PostalTotals postal_totals(const QList<PostalOrder>& orders, const PostalRates& rates);

} // namespace morvel::service
