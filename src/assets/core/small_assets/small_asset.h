#pragma once
#include <QString>

namespace morvel::store {
class Database;
class Record;
}

namespace morvel::assets {

// One item line of the small-assets register (Dhim): a number of like pieces.
struct SmallAsset {
    qint64 row = 0;      // Pocitadlo; 0 for a line not yet stored
    int centre = 0;      // Stred
    int room = 0;        // Mistnost
    int person = 0;      // Osoba
    int group = 0;       // Skupina
    QString number;      // Cislo, in capitals
    QString name;        // Nazev
    int pieces = 0;      // Kusy
    double price = 0;    // Cena, per piece
    double total = 0;    // Celkem = pieces x price
    int month = 0;       // Mes_zar
    int year = 0;        // Rok_zar
    int accountSu = 0;   // maj_ucet_su
    int accountAu = 0;   // maj_ucet_au
    QString keys;        // Klice, in capitals

    static SmallAsset from_record(const store::Record& r);
};

// pieces x price to the haller, without the noise of binary fractions.
double small_asset_total(int pieces, double price);

// "Není zadané množství, záznam nelze uložit." while the pieces are 0: such a line is never stored.
QString missing_pieces_text();

// Stores the line (a new row when `item.row` is 0, else that row) with its total recomputed and
// the number and keys in capitals; returns its row number. Throws ActionError for 0 pieces.
qint64 save_small_asset(store::Database& db, SmallAsset item);

// The line of that row; throws ActionError when it no longer exists.
SmallAsset read_small_asset(store::Database& db, qint64 row);

// Removes the line of that row.
void delete_small_asset(store::Database& db, qint64 row);

} // namespace morvel::assets
