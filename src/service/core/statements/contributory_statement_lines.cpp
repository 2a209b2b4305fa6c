/*
 * Produces the rows of the three statements of a contributory organisation: balance sheet, profit
 * and loss, and notes. The balance sheet and the notes are constant tables with explicit line
 * numbers, which append_numbered spreads over a full-length list and hands to append_statement.
 * The profit-and-loss rows are built from lists of accounts instead, each account line taking its
 * name from account_line_name and its number from a running counter. All three go into one vector.
 * Sums appear here only as wording; the line numbers quoted in them are plain text and do not
 * follow a renumbering.
 */
#include "service/core/charts/model_chart_names.h"
#include "service/core/statements/statement_line_defs.h"

#include <algorithm>
#include <vector>

namespace morvel::service {

namespace {

// A line of a statement whose other lines carry no mark, text or accounts.
struct NumberedLine {
    // The number of the line in its statement, counted from 1. append_numbered takes off 1 and
    // uses it as an index, so the table has to keep it between 1 and the statement's line count.
    // With a number given twice the later entry wins.
    int line;
    StatementLineDef def;
};

// Balance sheet of a contributory organisation, 202 lines. Detail lines end with their accounts in
// parentheses; headings and sums carry none.
constexpr int balance_sheet_lines = 202;
// clang-format off
constexpr NumberedLine contributory_balance_sheet[] = {
    {1, {"A.", "STÁLÁ AKTIVA", "(ř.09+15+26+33+41)", ""}},
    {2, {"", "Nehmotné výsledky výzkumu a vývoje", "(012)", "012"}},
    {3, {"", "Software", "(013)", "013"}},
    {4, {"", "Ocenitelná práva", "(014)", "014"}},
    {5, {"", "Drobný dlouhodobý nehmotný majetek", "(018)", "018"}},
    {6, {"", "Ostatní dlouhodobý nehmotný majetek", "(019)", "019"}},
    {7, {"", "Nedokončený dlouhodobý nehmotný majetek", "(041)", "041"}},
    {8, {"", "Posk.zálohy na dlouhodobý nehmot.majetek", "(051)", "051"}},
    {9, {"", "Dlouhodobý nehmotný majetek celkem ř. 2 až 8", "", ""}},
    {10, {"", "Pozemky", "(031)", "031"}},
    {11, {"", "Umělecká díla, předměty a sbírky", "(032)", "032"}},
    {12, {"", "Nedokončený dlouhodobý hmotný majetek", "(042)", "042"}},
    {13, {"", "Posk.zálohy na dlouhodobý hmotný majetek", "(052)", "052"}},
    {14, {"", "Ostatní dlouhodobý hmotný majetek", "(029)", "029"}},
    {15, {"", "Neodpisovaný DHM celkem ř. 10 až 14", "", ""}},
    {16, {"", "Stavby", "(021)", "021"}},
    {17, {"", "Samost.movité věci a soubory movit.věcí", "(022)", "022"}},
    {18, {"", "Pěstitelské celky trvalých porostů", "(025)", "025"}},
    {19, {"", "Základní stádo a tažná zvířata", "(026)", "026"}},
    {20, {"", "Drobný dlouhodobý hmotný majetek", "(028)", "028"}},
    {21, {"", "Oprávky ke stavbám", "(081)", "081"}},
    {22, {"", "Oprávky k samost.movitým věcem a soub.", "(082)", "082"}},
    {23, {"", "Oprávky k pěstitel.celkům trv.porostů", "(085)", "085"}},
    {24, {"", "Oprávky k zákl.stádu a tažným zvířatům", "(086)", "086"}},
    {25, {"", "Oprávky k drobnému a ostatnímu DHM", "(088,089)", "088,089"}},
    {26, {"", "Odpisovaný DHM celkem ř. 16 až 25", "", ""}},
    {27, {"", "Majetkové účasti s rozhodujícím vlivem", "(061)", "061"}},
    {28, {"", "Majetkové účasti s podstatným vlivem", "(062)", "062"}},
    {29, {"", "Dluhové CP držené do splatnosti", "(063)", "063"}},
    {30, {"", "Dlouhodobé půjčky", "(066)", "066"}},
    {31, {"", "Termínované vklady dlouhodobé", "(067)", "067"}},
    {32, {"", "Ostatní dlouhodobý finanční majetek", "(069)", "069"}},
    {33, {"", "Dlouhodobý finanční majetek celkem ř. 27 až 32", "", ""}},
    {34, {"", "Oprávky k nehmot.výsledkům výzk.a vývoje", "(072)", "072"}},
    {35, {"", "Oprávky k softwaru", "(073)", "073"}},
    {36, {"", "Oprávky k ocenitelným právům", "(074)", "074"}},
    {37, {"", "Oprávky k drobnému a ostatnímu DNM", "(078,079)", "078,079"}},
    {38, {"", "Opravné položky k dlouhodobému majetku", "(091,092)", "091,092"}},
    {39, {"", "Opravné položky k nedokončenému majetku", "(093,094)", "093,094"}},
    {40, {"", "Opravné položky k zálohám a fin.majetku", "(095,096)", "095,096"}},
    {41, {"", "Oprávky a opravné položky celkem ř. 34 až 40", "", ""}},
    {42, {"B.", "OBĚŽNÁ AKTIVA", "", ""}},
    {43, {"", "Pořízení materiálu", "(111)", "111"}},
    {44, {"", "Materiál na skladě", "(112)", "112"}},
    {45, {"", "Materiál na cestě", "(119)", "119"}},
    {46, {"", "Nedokončená výroba", "(121)", "121"}},
    {47, {"", "Polotovary vlastní výroby", "(122)", "122"}},
    {48, {"", "Výrobky", "(123)", "123"}},
    {49, {"", "Zvířata", "(124)", "124"}},
    {50, {"", "Zboží", "(131,132,139)", "131,132,139"}},
    {51, {"", "Zásoby celkem ř. 43 až 50", "", ""}},
    {52, {"", "Odběratelé", "(311)", "311"}},
    {53, {"", "Směnky k inkasu", "(312)", "312"}},
    {54, {"", "Pohledávky za eskontované cenné papíry", "(313)", "313"}},
    {55, {"", "Poskytnuté provozní zálohy", "(314)", "314"}},
    {56, {"", "Ostatní pohledávky", "(315)", "315"}},
    {57, {"", "Pohledávky z pokut a penále", "(316)", "316"}},
    {58, {"", "Pohledávky celkem ř. 52 až 57", "", ""}},
    {59, {"", "Pohledávky za zaměstnanci", "(335)", "335"}},
    {60, {"", "Sociální zabezpečení a zdravotní pojištění", "(336)", "336+"}},
    {61, {"", "Daň z příjmů", "(341)", "341+"}},
    {62, {"", "Ostatní přímé daně", "(342)", "342+"}},
    {63, {"", "Daň z přidané hodnoty", "(343)", "343+"}},
    {64, {"", "Ostatní daně a poplatky", "(345)", "345+"}},
    {65, {"", "Pevné termínové operace", "(373)", "373+"}},
    {66, {"", "Zúčtování s institucemi celkem ř. 59 až 65", "", ""}},
    {67, {"", "Zúčtování se státním rozpočtem", "(346)", "346"}},
    {68, {"", "Zúčtování s rozpočty územních celků", "(347)", "347"}},
    {69, {"", "Zúčtování s rozpočty celkem ř. 67 až 68", "", ""}},
    {70, {"", "Zúčtování se státními fondy", "(348)", "348"}},
    {71, {"", "Zúčtování s Národním fondem", "(349)", "349"}},
    {72, {"", "Pohledávky za ostatními subjekty", "(358)", "358"}},
    {73, {"", "Pohledávky z emitovaných dluhopisů", "(375)", "375"}},
    {74, {"", "Jiné pohledávky celkem ř. 70 až 73", "", ""}},
    {75, {"", "Finanční majetek", "", ""}},
    {76, {"", "Pokladna", "(261)", "261"}},
    {77, {"", "Peníze na cestě", "(+/-262)", "262"}},
    {78, {"", "Ceniny", "(263)", "263"}},
    {79, {"", "Peníze celkem ř. 76 až 78", "", ""}},
    {80, {"", "Běžný účet", "(241)", "241"}},
    {81, {"", "Běžný účet FKSP", "(243)", "243"}},
    {82, {"", "Jiné běžné účty", "(245)", "245"}},
    {83, {"", "Běžné účty celkem ř. 80 až 82", "", ""}},
    {84, {"", "Majetkové cenné papíry k obchodování", "(251)", "251"}},
    {85, {"", "Dluhové cenné papíry k obchodování", "(253)", "253"}},
    {86, {"", "Termínované vklady krátkodobé", "(255)", "255"}},
    {87, {"", "Dluhové CP splat.do 1 roku drž.do splat.", "(256)", "256"}},
    {88, {"", "Krátkodobý finanční majetek celkem ř. 84 až 87", "", ""}},
    {89, {"", "Účty rozpočtového hospodaření", "", ""}},
    {90, {"", "Financování výdajů org.složek státu", "(201)", "201"}},
    {91, {"", "Příjmy organizačních složek státu", "(202)", "202"}},
    {92, {"", "Zvláštní účty organizačních složek státu", "(203)", "203"}},
    {93, {"", "Účty státních finančních aktiv", "(204)", "204"}},
    {94, {"", "Účty státních finančních pasiv", "(205)", "205"}},
    {95, {"", "Depozitní účty organizač.složek státu", "(206)", "206"}},
    {96, {"", "Financování OSS celkem ř. 90 až 95", "", ""}},
    {97, {"", "Výdajový účet běžných výdajů", "(211)", "211"}},
    {98, {"", "Výdajový účet kapitálových výdajů", "(212)", "212"}},
    {99, {"", "Výdajový účet sociálních dávek", "(213)", "213"}},
    {100, {"", "Příjmový účet", "(214)", "214"}},
    {101, {"", "Účty soc.zabezp. a zahraničních prostř.", "(215,216)", "215,216"}},
    {102, {"", "Zahraniční a zvláštní účty", "(217,218)", "217,218"}},
    {103, {"", "Rozpočtové účty celkem ř. 97 až 102", "", ""}},
    {104, {"", "Účty fondů organizačních složek státu", "(221)", "221"}},
    {105, {"", "Účet rezervního fondu", "(223)", "223"}},
    {106, {"", "Účet fondu kulturních a sociál.potřeb", "(224)", "224"}},
    {107, {"", "Účet cizích prostředků", "(225)", "225"}},
    {108, {"", "Základní běžný účet ÚSC", "(231)", "231"}},
    {109, {"", "Zvláštní a fondové účty celkem ř. 104 až 108", "", ""}},
    {110, {"", "Běžné účty účelových prostředků ÚSC", "(232)", "232"}},
    {111, {"", "Účty cizích prostředků ÚSC", "(235)", "235"}},
    {112, {"", "Běžné účty fondů ÚSC", "(236)", "236"}},
    {113, {"", "Jiné pohledávky", "(378)", "378"}},
    {114, {"", "Náklady příštích období", "(381)", "381"}},
    {115, {"", "Příjmy příštích období", "(385)", "385"}},
    {116, {"", "Kursové rozdíly aktivní", "(386)", "386"}},
    {117, {"", "Dohadné účty aktivní", "(388)", "388"}},
    {118, {"", "Účty ÚSC a ostatní aktiva celkem ř. 110 až 117", "", ""}},
    {119, {"", "Opravné položky", "", ""}},
    {120, {"", "Opravná položka k pohledávkám", "(391)", "391"}},
    {121, {"", "Opravné položky k zásobám", "(191,192,193)", "191,192,193"}},
    {122, {"", "Opravné položky ke zvířatům a zboží", "(194,195,196)", "194,195,196"}},
    {123, {"", "Opravné položky k finančnímu majetku", "(291,293)", "291,293"}},
    {124, {"", "Opravné položky celkem ř. 120 až 123", "", ""}},
    {125, {"", "A K T I V A   C E L K E M", "(ř.01 + 42)", ""}},
    {126, {"C.", "VLASTNÍ ZDROJE", "(ř.131+138+141+151+158)", ""}},
    {127, {"", "Fond dlouhodobého majetku", "(901)", "901"}},
    {128, {"", "Fond oběžných aktiv", "(902)", "902"}},
    {129, {"", "Fond organizačních složek státu", "(903)", "903"}},
    {130, {"", "Oceňovací rozdíly z přecenění majetku", "(921)", "921"}},
    {131, {"", "Majetkové fondy celkem ř. 127 až 130", "", ""}},
    {132, {"", "Fond odměn", "(911)", "911"}},
    {133, {"", "Fond kulturních a sociálních potřeb", "(912)", "912"}},
    {134, {"", "Rezervní fond", "(914)", "914"}},
    {135, {"", "Fond reprodukce majetku", "(916)", "916"}},
    {136, {"", "Fond účelově určených prostředků", "(917)", "917"}},
    {137, {"", "Ostatní fondy", "(918)", "918"}},
    {138, {"", "Finanční fondy celkem ř. 132 až 137", "", ""}},
    {139, {"", "Výsledek hospodaření", "(931)", "931"}},
    {140, {"", "Výsledek hospodaření ve schval.řízení", "(932)", "932"}},
    {141, {"", "Výsledek hospodaření celkem ř. 139 až 140", "", ""}},
    {142, {"", "Nerozdělený zisk, neuhr.ztráta min.let", "(933)", "933"}},
    {143, {"", "Oceňovací rozdíly při změně metody", "(922)", "922"}},
    {144, {"", "Ostatní zdroje", "(939)", "939"}},
    {145, {"", "Rezervy", "(941)", "941"}},
    {146, {"", "Vnitřní zúčtování", "(395)", "395"}},
    {147, {"", "Spojovací účet při sdružení", "(396)", "396"}},
    {148, {"", "Materiální náklady", "(410)", "410"}},
    {149, {"", "Nemateriální náklady", "(420)", "420"}},
    {150, {"", "Osobní náklady", "(430)", "430"}},
    {151, {"", "Ostatní vlastní zdroje celkem ř. 142 až 150", "", ""}},
    {152, {"", "Ostatní náklady", "(440)", "440"}},
    {153, {"", "Kapitálové výdaje", "(450)", "450"}},
    {154, {"", "Finanční operace", "(460)", "460"}},
    {155, {"", "Krátkodobé půjčky ze státního rozpočtu", "(271)", "271"}},
    {156, {"", "Krátkodobé půjčky od zřizovatele", "(272)", "272"}},
    {157, {"", "Krátkodobé půjčky od ostatních subjektů", "(273)", "273"}},
    {158, {"", "Zdroje krytí a výpomoci celkem ř. 152 až 157", "", ""}},
    {159, {"D.", "CIZÍ ZDROJE", "", ""}},
    {160, {"", "Dlouhodobé bankovní úvěry", "(951)", "951"}},
    {161, {"", "Ostatní dlouhodobé úvěry", "(952)", "952"}},
    {162, {"", "Dlouhodobé směnky k úhradě", "(953)", "953"}},
    {163, {"", "Závazky z pronájmu", "(954)", "954"}},
    {164, {"", "Dlouhodobé přijaté zálohy", "(955)", "955"}},
    {165, {"", "Emitované dluhopisy", "(958)", "958"}},
    {166, {"", "Dlouhodobé závazky celkem ř. 160 až 165", "", ""}},
    {167, {"", "Dodavatelé", "(321)", "321"}},
    {168, {"", "Směnky k úhradě", "(322)", "322"}},
    {169, {"", "Přijaté zálohy", "(324)", "324"}},
    {170, {"", "Ostatní závazky", "(325)", "325"}},
    {171, {"", "Pevné termínové operace", "(373)", "373-"}},
    {172, {"", "Krátkodobé závazky celkem ř. 167 až 171", "", ""}},
    {173, {"", "Zaměstnanci", "(331)", "331"}},
    {174, {"", "Ostatní závazky vůči zaměstnancům", "(333)", "333"}},
    {175, {"", "Závazky k zaměstnancům celkem ř. 173 až 174", "", ""}},
    {176, {"", "Závazky z upsaných nesplacených CP", "(367)", "367"}},
    {177, {"", "Závazky k účastníkům sdružení", "(368)", "368"}},
    {178, {"", "Ostatní závazky celkem ř. 176 až 177", "", ""}},
    {179, {"", "Sociální zabezpečení a zdravotní pojištění", "(336)", "336-"}},
    {180, {"", "Daň z příjmů", "(341)", "341-"}},
    {181, {"", "Ostatní přímé daně", "(342)", "342-"}},
    {182, {"", "Daň z přidané hodnoty", "(343)", "343-"}},
    {183, {"", "Ostatní daně a poplatky", "(345)", "345-"}},
    {184, {"", "Zúčtování s institucemi celkem ř. 179 až 183", "", ""}},
    {185, {"", "Jiné závazky", "(379)", "379"}},
    {186, {"", "Dohadné účty pasivní", "(389)", "389"}},
    {187, {"", "Jiné závazky celkem ř. 185 až 186", "", ""}},
    {188, {"", "Výdaje příštích období", "(383)", "383"}},
    {189, {"", "Výdaje příštích období celkem ř. 188", "", ""}},
    {190, {"", "Krátkodobé bankovní úvěry", "(281)", "281"}},
    {191, {"", "Eskontní úvěry", "(282)", "282"}},
    {192, {"", "Emitované krátkodobé dluhopisy", "(283)", "283"}},
    {193, {"", "Jiné krátkodobé finanční výpomoci", "(289)", "289"}},
    {194, {"", "Přijaté návratné finanční výpomoci", "(274)", "274"}},
    {195, {"", "Úvěry a výpomoci celkem ř. 190 až 194", "", ""}},
    {196, {"", "Ostatní pasiva", "", ""}},
    {197, {"", "Ostatní krátkodobé finanční výpomoci", "(275)", "275"}},
    {198, {"", "Výnosy příštích období", "(384)", "384"}},
    {199, {"", "Kursové rozdíly pasivní", "(387)", "387"}},
    {200, {"", "Ostatní dlouhodobé závazky", "(959)", "959"}},
    {201, {"", "Ostatní pasiva celkem ř. 197 až 200", "", ""}},
    {202, {"", "P A S I V A   C E L K E M", "ř.126+159", ""}},
};

// Notes of a contributory organisation, 54 lines.
constexpr int notes_lines = 54;
constexpr NumberedLine notes[] = {
    {1, {"", "Dotace celkem na dlouhodobý majetek ze st.rozpočtu", "", "346/AÚ"}},
    {2, {"", "  z toho na stavby", "", ""}},
    {3, {"", "  na stroje, zařízení a dopravní prostředky", "", ""}},
    {4, {"", "  na dlouhodobý nehmotný majetek", "", ""}},
    {5, {"", "  na pozemky", "", ""}},
    {6, {"", "  na ostatní dlouhodobý majetek", "", ""}},
    {7, {"", "Převody do fondu reprodukce majetku", "", "916/AÚ"}},
    {8, {"", "Dotace na dlouhodobý majetek ze státních fondů", "", "348/AÚ"}},
    {9, {"", "Dotace na provoz ze státního rozpočtu", "", "691/AÚ"}},
    {10, {"", "Dotace na provoz od zřizovatele", "", "691/AÚ"}},
    {11, {"", "  z toho na platy", "", ""}},
    {12, {"", "  na zákonné pojištění", "", ""}},
    {13, {"", "  na ostatní provozní náklady", "", ""}},
    {14, {"", "Dotace na provoz ze státních fondů", "", "691/AÚ"}},
    {15, {"", "Dotace na provoz od obcí", "", "691/AÚ"}},
    {16, {"", "Dotace na provoz od krajů", "", "691/AÚ"}},
    {17, {"", "Dotace na provoz ze zahraničí", "", "691/AÚ"}},
    {18, {"", "Ostatní dotace na provoz", "", "691/AÚ"}},
    {19, {"", "Dotace na provoz celkem", "", "691"}},
    {20, {"", "Půjčky ze státního rozpočtu - přijaté", "", "271/AÚ"}},
    {21, {"", "Půjčky ze státního rozpočtu - splacené", "", "271/AÚ"}},
    {22, {"", "Půjčky od zřizovatele - přijaté", "", "272/AÚ"}},
    {23, {"", "Půjčky od zřizovatele - splacené", "", "272/AÚ"}},
    {24, {"", "Půjčky od zřizovatele - prominuté", "", "272/AÚ"}},
    {25, {"", "Půjčky od zřizovatele - převedené do dotací", "", "272/AÚ"}},
    {26, {"", "Půjčky od zřizovatele - zůstatek", "", "272/AÚ"}},
    {27, {"", "Půjčky od ostatních subjektů - přijaté", "", "273/AÚ"}},
    {28, {"", "Půjčky od ostatních subjektů - splacené", "", "273/AÚ"}},
    {29, {"", "Půjčky od ostatních subjektů - zůstatek", "", "273/AÚ"}},
    {30, {"", "Krátkodobé bankovní úvěry - přijaté", "", "281/AÚ"}},
    {31, {"", "Krátkodobé bankovní úvěry - splacené", "", "281/AÚ"}},
    {32, {"", "Krátkodobé dluhopisy - vydané", "", "283/AÚ"}},
    {33, {"", "Krátkodobé dluhopisy - splacené", "", "283/AÚ"}},
    {34, {"", "Jiné krátkodobé výpomoci - přijaté", "", "289/AÚ"}},
    {35, {"", "Jiné krátkodobé výpomoci - splacené", "", "289/AÚ"}},
    {36, {"", "Směnky k úhradě", "", "322/AÚ"}},
    {37, {"", "Dlouhodobé závazky", "", ""}},
    {38, {"", "Dlouhodobé bankovní úvěry", "", "951/AÚ"}},
    {39, {"", "  z toho splatné do jednoho roku", "", ""}},
    {40, {"", "Ostatní dlouhodobé úvěry", "", "952/AÚ"}},
    {41, {"", "  z toho splatné do jednoho roku", "", ""}},
    {42, {"", "Emitované dluhopisy", "", "958/AÚ"}},
    {43, {"", "  z toho splatné do jednoho roku", "", ""}},
    {44, {"", "Ostatní dlouhodobé zdroje", "", "939/AÚ"}},
    {45, {"", "  z toho splatné do jednoho roku", "", ""}},
    {46, {"", "Nakoupené dluhopisy a směnky k inkasu celkem", "", "063/AÚ,253/AÚ,312/AÚ"}},
    {47, {"", "  z toho krátkodobé", "", "253/AÚ,312/AÚ"}},
    {48, {"", "  z toho dlouhodobé", "", "063/AÚ"}},
    {49, {"", "  z toho od zřizovatele", "", "063/AÚ,253/AÚ,312/AÚ"}},
    {50, {"", "Dotace na provoz vrácené do rozpočtu", "", "691/AÚ"}},
    {51, {"", "Průměrný přepočtený počet zaměstnanců", "", ""}},
    {52, {"", "Počet zaměstnanců ke konci období", "", ""}},
    {53, {"", "Mzdové prostředky celkem", "", ""}},
    {54, {"", "Ostatní údaje", "", ""}},
};
// clang-format on

// Profit-and-loss statement: one line per account, with sums after the costs and the revenues.
constexpr int cost_accounts[] = {501, 502, 503, 504, 511, 512, 513, 518, 521, 524, 525, 527, 528, 531, 532,
                                 538, 541, 542, 543, 544, 545, 546, 548, 549, 551, 552, 553, 554, 556, 559};
// These 26 accounts follow the 30 costs and their sum. Position alone gives the line number, so an
// account added or removed here moves every later line, and the numbers quoted in the texts of
// append_profit_and_loss then have to be rewritten.
constexpr int revenue_accounts[] = {601, 602, 604, 611, 612, 613, 614, 621, 622, 623, 624, 641, 642,
                                    643, 644, 645, 648, 649, 651, 652, 653, 654, 655, 656, 659, 691};
// Kept apart from the costs because these two lines follow the result before tax and are deducted
// from it in the wording of the last line.
constexpr int tax_accounts[] = {591, 595};

// Statement wording where it differs from the chart's account name.
constexpr AccountName statement_account_names[] = {
    {648, "Zúčtování fondů"},
    {691, "Příspěvky a dotace na provoz"},
};

// Finds the text for an account in two steps: the statement's own wording first, then the chart of
// accounts. Account 648 therefore reads "Zúčtování fondů" whatever the chart calls it, while 501
// is not in the short list and is looked up in the chart. An account in neither list gives a null
// QString, and its line is still written.
QString account_line_name(int account) {
    // Returns a pointer rather than a QString so that a missing account, nullptr, differs from a
    // name that is present but empty; the latter would end the search. The span parameter lets the
    // same search serve both the constant array and the chart's list.
    const auto find_in = [account](std::span<const AccountName> names) -> const char* {
        // The projection compares the account number only. The search is linear and stops at the
        // first match, so the lists need no sorting, and of two entries for one account the
        // earlier counts.
        const auto it = std::ranges::find(names, account, &AccountName::account);
        return it == names.end() ? nullptr : it->name;
    };
    if (const char* name = find_in(statement_account_names)) return QString::fromUtf8(name);
    if (const char* name = find_in(contributory_account_names())) return QString::fromUtf8(name);
    return QString();
}

// Turns a list of numbered lines into a statement of exactly `count` lines. Numbers absent from
// the list become blank lines in their place, so later lines keep their position. The order of
// entries in the table does not matter, since each goes to the place its number names.
void append_numbered(std::vector<StatementLine>& rows, const QString& statement, int count,
                     std::span<const NumberedLine> lines) {
    // Every place starts with four empty strings, set explicitly, so that an unlisted line still
    // has a text to convert in each member.
    std::vector<StatementLineDef> defs(count, StatementLineDef{"", "", "", ""});
    for (const NumberedLine& l : lines)
        defs[l.line - 1] = l.def;
    append_statement(rows, statement, defs);
}

void append_profit_and_loss(std::vector<StatementLine>& rows) {
    // One counter serves both lambdas, which capture it by reference, so account lines and text
    // lines share a single run of numbers without gaps.
    int line = 0;
    const auto account_lines = [&](std::span<const int> accounts) {
        for (int account : accounts) {
            // Padded to three digits with zeros, so an account such as 21 would read "021", the
            // form the balance sheet uses. The lists here hold only numbers from 501 up, which
            // already have three digits.
            const QString acc = QStringLiteral("%1").arg(account, 3, 10, QChar(u'0'));
            rows.push_back(nahraj_vetu(profit_and_loss_name(), ++line, QString(),
                                       text_with_formula(account_line_name(account), u'(' + acc + u')'),
                                       acc));
        }
    };
    // Adds a line without accounts, for sums and results. It moves the counter too, which is why
    // the revenues begin at 32 and not 31. The text is taken as UTF-8, so the Czech letters in the
    // literals depend on that encoding.
    const auto text_line = [&](const char* text) {
        rows.push_back(
            nahraj_vetu(profit_and_loss_name(), ++line, QString(), QString::fromUtf8(text), QString()));
    };
    account_lines(cost_accounts);
    text_line("NÁKLADY CELKEM (řádek 1 až 30)");
    account_lines(revenue_accounts);
    text_line("VÝNOSY CELKEM (řádek 32 až 57)");
    text_line("Výsledek hospodaření před zdaněním (ř.58-31)");
    account_lines(tax_accounts);
    text_line("Výsledek hospodaření po zdanění (ř.59-60-61) (+/-)");
}

} // namespace

// The rows come back in the order balance sheet, profit and loss, notes, and the statement name
// passed with each group tells them apart. The lines defined number 202, 62 and 54, or 318
// together.
std::vector<StatementLine> contributory_statement_lines() {
    std::vector<StatementLine> rows;
    append_numbered(rows, balance_sheet_name(), balance_sheet_lines, contributory_balance_sheet);
    append_profit_and_loss(rows);
    append_numbered(rows, notes_name(), notes_lines, notes);
    return rows;
}

} // namespace morvel::service
