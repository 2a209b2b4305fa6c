#include "ledger/core/statements/contributory_templates.h"

#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"

#include <QDir>
#include <QFile>

namespace morvel::ledger {

namespace {

struct BalanceLine {
    const char* side;   // A assets, P liabilities
    const char* group;  // letter; empty on the side's total
    int number;         // group number; 0 on letter rows
    int item;           // 0 on group rows
    const char* name;
    const char* account;
    const char* correction;
    bool by_balance;    // an account that stands on both sides keeps only its side's balance
};

// The balance sheet of a contributory organisation with the synthetic accounts of the chart for
// selected accounting units behind its items; sums are the rows above the items.
// clang-format off
const BalanceLine balance_lines[] = {
    {"A", "", 0, 0, "AKTIVA CELKEM", "", "", false},
    {"A", "A", 0, 0, "Stálá aktiva", "", "", false},
    {"A", "A", 1, 0, "Dlouhodobý nehmotný majetek", "", "", false},
    {"A", "A", 1, 1, "Nehmotné výsledky výzkumu a vývoje", "012", "072", false},
    {"A", "A", 1, 2, "Software", "013", "073", false},
    {"A", "A", 1, 3, "Ocenitelná práva", "014", "074", false},
    {"A", "A", 1, 4, "Povolenky na emise a preferenční limity", "015", "", false},
    {"A", "A", 1, 5, "Drobný dlouhodobý nehmotný majetek", "018", "078", false},
    {"A", "A", 1, 6, "Ostatní dlouhodobý nehmotný majetek", "019", "079", false},
    {"A", "A", 1, 7, "Nedokončený dlouhodobý nehmotný majetek", "041", "093", false},
    {"A", "A", 1, 8, "Poskytnuté zálohy na dlouhodobý nehmotný majetek", "051", "095", false},
    {"A", "A", 1, 9, "Dlouhodobý nehmotný majetek určený k prodeji", "035", "097", false},
    {"A", "A", 2, 0, "Dlouhodobý hmotný majetek", "", "", false},
    {"A", "A", 2, 1, "Pozemky", "031", "092", false},
    {"A", "A", 2, 2, "Kulturní předměty", "032", "", false},
    {"A", "A", 2, 3, "Stavby", "021", "081", false},
    {"A", "A", 2, 4, "Samostatné hmotné movité věci a soubory hmotných movitých věcí", "022", "082", false},
    {"A", "A", 2, 5, "Pěstitelské celky trvalých porostů", "025", "085", false},
    {"A", "A", 2, 6, "Drobný dlouhodobý hmotný majetek", "028", "088", false},
    {"A", "A", 2, 7, "Ostatní dlouhodobý hmotný majetek", "029", "089", false},
    {"A", "A", 2, 8, "Nedokončený dlouhodobý hmotný majetek", "042", "094", false},
    {"A", "A", 2, 9, "Poskytnuté zálohy na dlouhodobý hmotný majetek", "052", "095", false},
    {"A", "A", 2, 10, "Dlouhodobý hmotný majetek určený k prodeji", "036", "097", false},
    {"A", "A", 3, 0, "Dlouhodobý finanční majetek", "", "", false},
    {"A", "A", 3, 1, "Majetkové účasti v osobách s rozhodujícím vlivem", "061", "", false},
    {"A", "A", 3, 2, "Majetkové účasti v osobách s podstatným vlivem", "062", "", false},
    {"A", "A", 3, 3, "Dluhové cenné papíry držené do splatnosti", "063", "", false},
    {"A", "A", 3, 4, "Dlouhodobé půjčky", "066", "", false},
    {"A", "A", 3, 5, "Termínované vklady dlouhodobé", "068", "", false},
    {"A", "A", 3, 6, "Ostatní dlouhodobý finanční majetek", "069", "", false},
    {"A", "A", 3, 7, "Pořizovaný dlouhodobý finanční majetek", "043", "", false},
    {"A", "A", 3, 8, "Poskytnuté zálohy na dlouhodobý finanční majetek", "053", "", false},
    {"A", "A", 4, 0, "Dlouhodobé pohledávky", "", "", false},
    {"A", "A", 4, 1, "Poskytnuté návratné finanční výpomoci dlouhodobé", "462", "", false},
    {"A", "A", 4, 2, "Dlouhodobé poskytnuté zálohy", "465", "", false},
    {"A", "A", 4, 3, "Ostatní dlouhodobé pohledávky", "469", "", false},
    {"A", "A", 4, 4, "Dlouhodobé poskytnuté zálohy na transfery", "471", "", false},
    {"A", "B", 0, 0, "Oběžná aktiva", "", "", false},
    {"A", "B", 1, 0, "Zásoby", "", "", false},
    {"A", "B", 1, 1, "Pořízení materiálu", "111", "", false},
    {"A", "B", 1, 2, "Materiál na skladě", "112", "191", false},
    {"A", "B", 1, 3, "Materiál na cestě", "119", "", false},
    {"A", "B", 1, 4, "Nedokončená výroba", "121", "192", false},
    {"A", "B", 1, 5, "Polotovary vlastní výroby", "122", "193", false},
    {"A", "B", 1, 6, "Výrobky", "123", "194", false},
    {"A", "B", 1, 7, "Mladá a ostatní zvířata a jejich skupiny", "124", "195", false},
    {"A", "B", 1, 8, "Pořízení zboží", "131", "", false},
    {"A", "B", 1, 9, "Zboží na skladě", "132", "196", false},
    {"A", "B", 1, 10, "Zboží na cestě", "138", "", false},
    {"A", "B", 1, 11, "Ostatní zásoby", "139", "", false},
    {"A", "B", 2, 0, "Krátkodobé pohledávky", "", "", false},
    {"A", "B", 2, 1, "Odběratelé", "311", "391", false},
    {"A", "B", 2, 2, "Směnky k inkasu", "312", "", false},
    {"A", "B", 2, 3, "Pohledávky za eskontované cenné papíry", "313", "", false},
    {"A", "B", 2, 4, "Krátkodobé poskytnuté zálohy", "314", "", false},
    {"A", "B", 2, 5, "Jiné pohledávky z hlavní činnosti", "315", "", false},
    {"A", "B", 2, 6, "Poskytnuté návratné finanční výpomoci krátkodobé", "316", "", false},
    {"A", "B", 2, 7, "Pohledávky za zaměstnanci", "335", "", false},
    {"A", "B", 2, 8, "Sociální zabezpečení", "336", "", true},
    {"A", "B", 2, 9, "Zdravotní pojištění", "337", "", true},
    {"A", "B", 2, 10, "Daň z příjmů", "341", "", true},
    {"A", "B", 2, 11, "Jiné přímé daně", "342", "", true},
    {"A", "B", 2, 12, "Daň z přidané hodnoty", "343", "", true},
    {"A", "B", 2, 13, "Jiné daně a poplatky", "345", "", true},
    {"A", "B", 2, 14, "Pohledávky za státním rozpočtem", "346", "", false},
    {"A", "B", 2, 15, "Pohledávky za rozpočty územních samosprávných celků", "348", "", false},
    {"A", "B", 2, 16, "Krátkodobé poskytnuté zálohy na transfery", "373", "", false},
    {"A", "B", 2, 17, "Náklady příštích období", "381", "", false},
    {"A", "B", 2, 18, "Příjmy příštích období", "385", "", false},
    {"A", "B", 2, 19, "Dohadné účty aktivní", "388", "", false},
    {"A", "B", 2, 20, "Ostatní krátkodobé pohledávky", "377", "", false},
    {"A", "B", 3, 0, "Krátkodobý finanční majetek", "", "", false},
    {"A", "B", 3, 1, "Majetkové cenné papíry k obchodování", "251", "", false},
    {"A", "B", 3, 2, "Dluhové cenné papíry k obchodování", "253", "", false},
    {"A", "B", 3, 3, "Jiné cenné papíry", "256", "", false},
    {"A", "B", 3, 4, "Termínované vklady krátkodobé", "244", "", false},
    {"A", "B", 3, 5, "Jiné běžné účty", "245", "", false},
    {"A", "B", 3, 6, "Běžný účet", "241", "", false},
    {"A", "B", 3, 7, "Běžný účet FKSP", "243", "", false},
    {"A", "B", 3, 8, "Ceniny", "263", "", false},
    {"A", "B", 3, 9, "Peníze na cestě", "262", "", false},
    {"A", "B", 3, 10, "Pokladna", "261", "", false},
    {"P", "", 0, 0, "PASIVA CELKEM", "", "", false},
    {"P", "C", 0, 0, "Vlastní kapitál", "", "", false},
    {"P", "C", 1, 0, "Jmění účetní jednotky a upravující položky", "", "", false},
    {"P", "C", 1, 1, "Jmění účetní jednotky", "401", "", false},
    {"P", "C", 1, 2, "Transfery na pořízení dlouhodobého majetku", "403", "", false},
    {"P", "C", 1, 3, "Kurzové rozdíly", "405", "", false},
    {"P", "C", 1, 4, "Oceňovací rozdíly při prvotním použití metody", "406", "", false},
    {"P", "C", 1, 5, "Jiné oceňovací rozdíly", "407", "", false},
    {"P", "C", 1, 6, "Opravy předcházejících účetních období", "408", "", false},
    {"P", "C", 2, 0, "Fondy účetní jednotky", "", "", false},
    {"P", "C", 2, 1, "Fond odměn", "411", "", false},
    {"P", "C", 2, 2, "Fond kulturních a sociálních potřeb", "412", "", false},
    {"P", "C", 2, 3, "Rezervní fond tvořený ze zlepšeného výsledku hospodaření", "413", "", false},
    {"P", "C", 2, 4, "Rezervní fond z ostatních titulů", "414", "", false},
    {"P", "C", 2, 5, "Fond investic", "416", "", false},
    {"P", "C", 3, 0, "Výsledek hospodaření", "", "", false},
    {"P", "C", 3, 1, "Výsledek hospodaření běžného účetního období", "493", "", false},
    {"P", "C", 3, 2, "Výsledek hospodaření ve schvalovacím řízení", "431", "", false},
    {"P", "C", 3, 3, "Výsledek hospodaření předcházejících účetních období", "432", "", false},
    {"P", "D", 0, 0, "Cizí zdroje", "", "", false},
    {"P", "D", 1, 0, "Rezervy", "", "", false},
    {"P", "D", 1, 1, "Rezervy", "441", "", false},
    {"P", "D", 2, 0, "Dlouhodobé závazky", "", "", false},
    {"P", "D", 2, 1, "Dlouhodobé úvěry", "451", "", false},
    {"P", "D", 2, 2, "Přijaté návratné finanční výpomoci dlouhodobé", "452", "", false},
    {"P", "D", 2, 3, "Dlouhodobé závazky z vydaných dluhopisů", "453", "", false},
    {"P", "D", 2, 4, "Dlouhodobé přijaté zálohy", "455", "", false},
    {"P", "D", 2, 5, "Dlouhodobé směnky k úhradě", "457", "", false},
    {"P", "D", 2, 6, "Ostatní dlouhodobé závazky", "459", "", false},
    {"P", "D", 2, 7, "Dlouhodobé přijaté zálohy na transfery", "472", "", false},
    {"P", "D", 3, 0, "Krátkodobé závazky", "", "", false},
    {"P", "D", 3, 1, "Krátkodobé úvěry", "281", "", false},
    {"P", "D", 3, 2, "Eskontní úvěry", "282", "", false},
    {"P", "D", 3, 3, "Krátkodobé závazky z vydaných dluhopisů", "283", "", false},
    {"P", "D", 3, 4, "Jiné krátkodobé půjčky", "289", "", false},
    {"P", "D", 3, 5, "Dodavatelé", "321", "", false},
    {"P", "D", 3, 6, "Směnky k úhradě", "322", "", false},
    {"P", "D", 3, 7, "Krátkodobé přijaté zálohy", "324", "", false},
    {"P", "D", 3, 8, "Zaměstnanci", "331", "", false},
    {"P", "D", 3, 9, "Jiné závazky vůči zaměstnancům", "333", "", false},
    {"P", "D", 3, 10, "Sociální zabezpečení", "336", "", true},
    {"P", "D", 3, 11, "Zdravotní pojištění", "337", "", true},
    {"P", "D", 3, 12, "Daň z příjmů", "341", "", true},
    {"P", "D", 3, 13, "Jiné přímé daně", "342", "", true},
    {"P", "D", 3, 14, "Daň z přidané hodnoty", "343", "", true},
    {"P", "D", 3, 15, "Jiné daně a poplatky", "345", "", true},
    {"P", "D", 3, 16, "Závazky ke státnímu rozpočtu", "347", "", false},
    {"P", "D", 3, 17, "Závazky k rozpočtům územních samosprávných celků", "349", "", false},
    {"P", "D", 3, 18, "Krátkodobé přijaté zálohy na transfery", "374", "", false},
    {"P", "D", 3, 19, "Výdaje příštích období", "383", "", false},
    {"P", "D", 3, 20, "Výnosy příštích období", "384", "", false},
    {"P", "D", 3, 21, "Dohadné účty pasivní", "389", "", false},
    {"P", "D", 3, 22, "Ostatní krátkodobé závazky", "378", "", false},
};

struct IncomeLine {
    const char* section;  // A costs, B revenues, C result
    int group;            // 0 on the section's total
    int item;             // 0 on group rows
    const char* name;
    const char* account;
};

// The income statement: group 5 of the costs is the income tax, which the result before tax adds back.
const IncomeLine income_lines[] = {
    {"A", 0, 0, "NÁKLADY CELKEM", ""},
    {"A", 1, 0, "Náklady z činnosti", ""},
    {"A", 1, 1, "Spotřeba materiálu", "501"},
    {"A", 1, 2, "Spotřeba energie", "502"},
    {"A", 1, 3, "Spotřeba jiných neskladovatelných dodávek", "503"},
    {"A", 1, 4, "Prodané zboží", "504"},
    {"A", 1, 5, "Aktivace dlouhodobého majetku", "506"},
    {"A", 1, 6, "Aktivace oběžného majetku", "507"},
    {"A", 1, 7, "Změna stavu zásob vlastní výroby", "508"},
    {"A", 1, 8, "Opravy a udržování", "511"},
    {"A", 1, 9, "Cestovné", "512"},
    {"A", 1, 10, "Náklady na reprezentaci", "513"},
    {"A", 1, 11, "Aktivace vnitroorganizačních služeb", "516"},
    {"A", 1, 12, "Ostatní služby", "518"},
    {"A", 1, 13, "Mzdové náklady", "521"},
    {"A", 1, 14, "Zákonné sociální pojištění", "524"},
    {"A", 1, 15, "Jiné sociální pojištění", "525"},
    {"A", 1, 16, "Zákonné sociální náklady", "527"},
    {"A", 1, 17, "Jiné sociální náklady", "528"},
    {"A", 1, 18, "Daň silniční", "531"},
    {"A", 1, 19, "Daň z nemovitostí", "532"},
    {"A", 1, 20, "Jiné daně a poplatky", "538"},
    {"A", 1, 21, "Smluvní pokuty a úroky z prodlení", "541"},
    {"A", 1, 22, "Jiné pokuty a penále", "542"},
    {"A", 1, 23, "Dary a jiná bezúplatná předání", "543"},
    {"A", 1, 24, "Prodaný materiál", "544"},
    {"A", 1, 25, "Manka a škody", "547"},
    {"A", 1, 26, "Tvorba fondů", "548"},
    {"A", 1, 27, "Odpisy dlouhodobého majetku", "551"},
    {"A", 1, 28, "Prodaný dlouhodobý nehmotný majetek", "552"},
    {"A", 1, 29, "Prodaný dlouhodobý hmotný majetek", "553"},
    {"A", 1, 30, "Prodané pozemky", "554"},
    {"A", 1, 31, "Tvorba a zúčtování rezerv", "555"},
    {"A", 1, 32, "Tvorba a zúčtování opravných položek", "556"},
    {"A", 1, 33, "Náklady z vyřazených pohledávek", "557"},
    {"A", 1, 34, "Náklady z drobného dlouhodobého majetku", "558"},
    {"A", 1, 35, "Ostatní náklady z činnosti", "549"},
    {"A", 2, 0, "Finanční náklady", ""},
    {"A", 2, 1, "Prodané cenné papíry a podíly", "561"},
    {"A", 2, 2, "Úroky", "562"},
    {"A", 2, 3, "Kurzové ztráty", "563"},
    {"A", 2, 4, "Náklady z přecenění reálnou hodnotou", "564"},
    {"A", 2, 5, "Ostatní finanční náklady", "569"},
    {"A", 3, 0, "Náklady na transfery", ""},
    {"A", 3, 1, "Náklady vybraných místních vládních institucí na transfery", "572"},
    {"A", 5, 0, "Daň z příjmů", ""},
    {"A", 5, 1, "Daň z příjmů", "591"},
    {"A", 5, 2, "Dodatečné odvody daně z příjmů", "595"},
    {"B", 0, 0, "VÝNOSY CELKEM", ""},
    {"B", 1, 0, "Výnosy z činnosti", ""},
    {"B", 1, 1, "Výnosy z prodeje vlastních výrobků", "601"},
    {"B", 1, 2, "Výnosy z prodeje služeb", "602"},
    {"B", 1, 3, "Výnosy z pronájmu", "603"},
    {"B", 1, 4, "Výnosy z prodaného zboží", "604"},
    {"B", 1, 5, "Výnosy ze správních poplatků", "605"},
    {"B", 1, 6, "Výnosy z místních poplatků", "606"},
    {"B", 1, 7, "Jiné výnosy z vlastních výkonů", "609"},
    {"B", 1, 8, "Smluvní pokuty a úroky z prodlení", "641"},
    {"B", 1, 9, "Jiné pokuty a penále", "642"},
    {"B", 1, 10, "Výnosy z vyřazených pohledávek", "643"},
    {"B", 1, 11, "Výnosy z prodeje materiálu", "644"},
    {"B", 1, 12, "Výnosy z prodeje dlouhodobého nehmotného majetku", "645"},
    {"B", 1, 13, "Výnosy z prodeje dlouhodobého hmotného majetku kromě pozemků", "646"},
    {"B", 1, 14, "Výnosy z prodeje pozemků", "647"},
    {"B", 1, 15, "Čerpání fondů", "648"},
    {"B", 1, 16, "Ostatní výnosy z činnosti", "649"},
    {"B", 2, 0, "Finanční výnosy", ""},
    {"B", 2, 1, "Výnosy z prodeje cenných papírů a podílů", "661"},
    {"B", 2, 2, "Úroky", "662"},
    {"B", 2, 3, "Kurzové zisky", "663"},
    {"B", 2, 4, "Výnosy z přecenění reálnou hodnotou", "664"},
    {"B", 2, 5, "Ostatní finanční výnosy", "669"},
    {"B", 4, 0, "Výnosy z transferů", ""},
    {"B", 4, 1, "Výnosy vybraných místních vládních institucí z transferů", "672"},
    {"C", 1, 1, "Výsledek hospodaření před zdaněním", ""},
    {"C", 1, 2, "Výsledek hospodaření běžného účetního období", ""},
};
// clang-format on

QVariant level(int value) {
    return value ? QVariant(value) : QVariant();
}

// The table is made under a temporary name and renamed into place, then left readable only.
template <typename Fill> bool write_template(const QString& folder, const store::TableDef& def, Fill fill) {
    QString file;
    {
        store::Database db(folder);
        if (db.tableExists(def.name)) return false;
        const QString aside = def.name + QStringLiteral("_new");
        db.dropTable(aside);
        store::TableDef building = def;
        building.name = aside;
        db.createTable(building);
        db.transaction([&] { fill(db, aside); }, {aside});
        db.renameTable(aside, def.name);
        file = db.tableFile(def.name);
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

} // namespace

QString contributory_templates_folder(const QString& install_root) {
    return QDir(install_root).filePath(QStringLiteral("Vorn"));
}

store::TableDef contributory_balance_def() {
    return store::TableBuilder(contributory_balance_template)
        .autoInc(QStringLiteral("Id"))
        .text(QStringLiteral("P0"), 1)
        .text(QStringLiteral("P1"), 1)
        .smallInt(QStringLiteral("P2"))
        .smallInt(QStringLiteral("P3"))
        .text(QStringLiteral("Nazev"), 100)
        .text(QStringLiteral("Ucty"), 100)
        .text(QStringLiteral("Ucty_Korekce"), 100)
        .logical(QStringLiteral("Podle_zustatku"))
        .number(QStringLiteral("Brutto"))
        .number(QStringLiteral("Korekce"))
        .number(QStringLiteral("Netto"))
        .number(QStringLiteral("Brutto_minule"))
        .number(QStringLiteral("Korekce_minule"))
        .number(QStringLiteral("Netto_minule"))
        .uniqueIndex(QStringLiteral("ByP"), {QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2"),
                                             QStringLiteral("P3")});
}

store::TableDef contributory_income_def() {
    return store::TableBuilder(contributory_income_template)
        .autoInc(QStringLiteral("Id"))
        .text(QStringLiteral("P0"), 1)
        .smallInt(QStringLiteral("P1"))
        .smallInt(QStringLiteral("P2"))
        .text(QStringLiteral("Nazev"), 100)
        .text(QStringLiteral("Ucet"), 3)
        .number(QStringLiteral("Hlavni"))
        .number(QStringLiteral("Hosp"))
        .number(QStringLiteral("Hlavni_minule"))
        .number(QStringLiteral("Hosp_minule"))
        .uniqueIndex(QStringLiteral("ByP"), {QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2")});
}

bool write_contributory_templates(const QString& folder) {
    require_private_folder(folder);
    const bool balance = write_template(folder, contributory_balance_def(), [](store::Database& db, const QString& table) {
        for (const BalanceLine& l : balance_lines)
            db.insert(table, {{QStringLiteral("P0"), QString::fromLatin1(l.side)},
                              {QStringLiteral("P1"), QString::fromLatin1(l.group)},
                              {QStringLiteral("P2"), l.group[0] ? level(l.number) : QVariant()},
                              {QStringLiteral("P3"), level(l.item)},
                              {QStringLiteral("Nazev"), QString::fromUtf8(l.name)},
                              {QStringLiteral("Ucty"), QString::fromLatin1(l.account)},
                              {QStringLiteral("Ucty_Korekce"), QString::fromLatin1(l.correction)},
                              {QStringLiteral("Podle_zustatku"), l.by_balance}});
    });
    const bool income = write_template(folder, contributory_income_def(), [](store::Database& db, const QString& table) {
        for (const IncomeLine& l : income_lines)
            db.insert(table, {{QStringLiteral("P0"), QString::fromLatin1(l.section)},
                              {QStringLiteral("P1"), level(l.group)},
                              {QStringLiteral("P2"), level(l.item)},
                              {QStringLiteral("Nazev"), QString::fromUtf8(l.name)},
                              {QStringLiteral("Ucet"), QString::fromLatin1(l.account)}});
    });
    return balance || income;
}

} // namespace morvel::ledger
