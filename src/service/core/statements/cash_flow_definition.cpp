/*
 * Supplies the ready-made definition of the cash-flow statement and the layout of the table that
 * stores it. Each entry of a constant table goes through zapis_vetu, which composes its mark and
 * places its account spans in the nine ranges. CashFlowLine::values then flattens a row into the
 * column order that cash_flow_layout declares, so those two must change together. The texts for
 * calculation types come from the ledger, which keeps their wording in one place.
 */
#include "service/core/statements/cash_flow_definition.h"

#include "ledger/core/statements/cash_flow.h"
#include "service/core/tables/fixed_width_text.h"

namespace morvel::service {

namespace {

// One line as typed in the table below. Spans left out of the braces are zero and become empty
// ranges. type2 is nonzero exactly on the lines with a character2 span: A.1.1., A.2.1., A.2.2. and
// B.1. The entry holds no line number, since cash_flow_lines counts positions, so inserting a line
// renumbers all that follow.
struct CashFlowLineDef {
    int strana;
    const char* mark;
    int type1;
    int type2;
    const char* t1;
    const char* t2;
    std::array<AccountSpan, 4> character1;
    std::array<AccountSpan, 2> character2;
};

// Lines 01-45 of the statement; sum lines (types 51-61) have no ranges.
// clang-format off
const CashFlowLineDef lines[] = {
    {1, "P.", 1, 0, "Stav peněžních prostředků a peněžních ekvivalentů", "na začátku účetního období",
     {{{200, 229}, {260, 269}}}, {}},
    {1, "Z.", 6, 0, "Účetní zisk nebo ztráta z běžné činnosti před zdaněním", "", {{{500, 579}, {600, 679}}}, {}},
    {1, "A.1.", 51, 0, "Úpravy o nepeněžní operace", "", {}, {}},
    {1, "A.1.1.", 6, 8, "Odpis stálých aktiv s výjimkou zůstat. ceny prodaných stálých aktiv,",
     "umořování opravné položky k nabytému majetku", {{{70, 89}, {99, 99}, {541, 541}, {561, 561}}},
     {{{1, 39}, {60, 69}}}},
    {1, "A.1.2.1.", 6, 0, "Změna stavu opravných položek", "", {{{90, 98}, {190, 199}, {290, 299}, {390, 399}}}, {}},
    {1, "A.1.2.2.", 6, 0, "Změna stavu rezerv", "", {{{450, 459}}}, {}},
    {1, "A.1.2.3.", 6, 0, "Náklady příštích období", "", {{{381, 382}}}, {}},
    {1, "A.1.2.4.", 6, 0, "Výdaje příštích období", "", {{{383, 383}}}, {}},
    {1, "A.1.2.5.", 6, 0, "Výnosy příštích období", "", {{{384, 384}}}, {}},
    {1, "A.1.2.6.", 6, 0, "Příjmy příštích období", "", {{{385, 385}}}, {}},
    {1, "A.1.2.7.", 6, 0, "Změna stavu kurzovních rozdílů", "", {{{386, 387}}}, {}},
    {1, "A.1.2.8.", 6, 0, "Změna stavu dohadných položek", "", {{{388, 389}}}, {}},
    {1, "A.1.3.", 5, 0, "Zisk (ztráta) z prodeje stálých aktiv", "", {{{541, 541}, {561, 561}, {641, 641}, {661, 661}}},
     {}},
    {1, "A.1.4.", 5, 0, "Výnosy z dividend a podílu na zisku s výjimkou investičních fondů", "", {{{665, 665}}}, {}},
    {1, "A.1.5.", 5, 0, "Vyúčtované nákladové úroky s výjimkou kapitalizovaných úroků", "a vyúčtované výnosové úroky",
     {{{562, 562}, {662, 662}}}, {}},
    {1, "A.*", 52, 0, "Čistý peněžní tok z provozní činnosti před zdaněním,",
     "změnami pracovního kapitálu a mimořádnými položkami", {}, {}},
    {1, "A.2.", 53, 0, "Změna potřeby pracovního kapitálu", "", {}, {}},
    {1, "A.2.1.", 6, 9, "Změna stavu pohledávek z provozní činnosti", "",
     {{{300, 319}, {335, 335}, {350, 359}, {370, 378}}}, {{{336, 349}}}},
    {1, "A.2.2.", 6, 10, "Změna stavu krátkodových závazků z provozní činnosti", "",
     {{{320, 329}, {330, 334}, {360, 369}, {379, 379}}}, {{{336, 349}}}},
    {1, "A.2.3.", 6, 0, "Změna stavu zásob", "", {{{100, 189}}}, {}},
    {1, "A.2.4.", 6, 0, "Změna stavu krátkodobého finančního majetku", "", {{{230, 259}}}, {}},
    {1, "A.**", 54, 0, "Čistý peněžní tok z provozní činnosti před zdaněním", "a mimořádnými položkami", {}, {}},
    {1, "A.3.", 6, 0, "Výdaje z plateb úroků s výjimkou kapitalizovaných úroků", "", {{{562, 563}}}, {}},
    {1, "A.4.", 6, 0, "Přijaté úroky s výjimkou podniku s investiční činností", "", {{{662, 662}}}, {}},
    {1, "A.5.", 6, 0, "Zaplacená daň z příjmu za běžnou činnost", "a za doměrky daně za minulá období",
     {{{591, 592}, {595, 595}}}, {}},
    {1, "A.6.", 6, 0, "Příjmy a výdaje spojené s mimořádnými účetními případy,",
     "které tvoří mimořádný hospodářský výsledek včetně daně", {{{580, 589}, {593, 594}, {597, 599}, {680, 699}}}, {}},
    {1, "A.***", 55, 0, "Čistý peněžní tok z provozní činnosti", "", {}, {}},
    {2, "B.1.", 6, 7, "Výdaje spojené s pořízením stálých aktiv", "", {{{40, 59}}}, {{{1, 39}, {60, 69}}}},
    {2, "B.2.", 6, 0, "Příjmy z prodeje stálých aktiv", "", {{{640, 641}, {661, 661}}}, {}},
    {2, "B.3.", 6, 0, "Půjčky a úvěry spřízněným osobám", "", {}, {}},
    {2, "B.***", 56, 0, "Čistý peněžní tok vztahující se k investiční činnosti", "", {}, {}},
    {2, "C.1.", 6, 0, "Změna stavu dlouhodobých popř. krátkodobých závazků", "", {{{460, 479}}}, {}},
    {2, "C.2.", 57, 0, "Dopady změn vlastního jmění na peněžní prostředky", "", {}, {}},
    {2, "C.2.1.", 8, 0, "Zvýšení peněžních prostředků a peněžních ekvivalentů", "z titulu zvýšení základního jmění",
     {{{410, 412}, {420, 422}, {491, 491}}}, {}},
    {2, "C.2.2.", 7, 0, "Vyplacení podílu na vlastním jmění společníkům", "", {{{410, 412}, {420, 422}, {491, 491}}},
     {}},
    {2, "C.2.3.", 8, 0, "Peněžní dary a dotace do vlastního jmění a další vklady",
     "peněžních prostředků společníků a akcionářů", {{{413, 419}, {423, 429}}}, {}},
    {2, "C.2.4.", 8, 0, "Úhrada ztráty společníky", "", {{{430, 431}}}, {}},
    {2, "C.2.5.", 7, 0, "Přímé platby na vrub fondů", "", {{{413, 419}, {423, 431}}}, {}},
    {2, "C.2.6.", 6, 0, "Výplata dividendy nebo podílu na zisku", "včetně zaplacené srážkové daně z těchto nároků",
     {{{596, 596}}}, {}},
    {2, "C.3.", 6, 0, "Přijaté dividendy a podíly s výjimkou podniků s investiční činností", "", {{{665, 665}}}, {}},
    {2, "C.***", 58, 0, "Čistý peněžní tok vztahující se k finanční činnosti", "", {}, {}},
    {2, "F.", 59, 0, "Čisté zvýšení resp. snížení peněžních prostředků", "", {}, {}},
    {2, "R.", 60, 0, "Stav peněžních prostředků a peněžních ekvivalentů", "na konci období (ze změn)", {}, {}},
    {2, "R.", 3, 0, "Stav peněžních prostředků a peněžních ekvivalentů", "na konci období - skutečný stav",
     {{{200, 229}, {260, 269}}}, {}},
    {2, "ROZDÍL", 61, 0, "Rozdíl stavu prostředků - skutečný konečný stav", "Počáteční stav a změny", {}, {}},
};
// clang-format on

QVariant optional_value(const std::optional<int>& v) {
    // An invalid QVariant is what stands for an empty field; a zero would read as an account
    // number.
    return v ? QVariant(*v) : QVariant();
}

// Turns a span into a range: {70, 89} gives suFrom 70, auFrom absent, suTo 89 and auTo 999.
// Because zero means not given, {0, 0} gives a range with all four values absent.
CashFlowRange range_of(const AccountSpan& span) {
    CashFlowRange r;
    if (span.from != 0) r.suFrom = span.from;
    if (span.to != 0) r.suTo = span.to;
    // Either bound is enough to set the analytic end, while an unused range has to stay entirely
    // empty, or empty() would no longer hold for it.
    if (span.from != 0 || span.to != 0) r.auTo = 999;
    return r;
}

} // namespace

// Gives 42 values: six for the line itself, then four for each of the nine ranges, unused ones
// included. Leaving out an empty range would shift each later value into the wrong column.
QVariantList CashFlowLine::values() const {
    QVariantList v{strana,        oznaceni, typ_vypoctu_1,
                   typ_vypoctu_2, t1,       t2.isEmpty() ? QVariant() : QVariant(t2)};
    for (const CashFlowRange& r : ranges) {
        v.append(optional_value(r.suFrom));
        v.append(optional_value(r.auFrom));
        v.append(optional_value(r.suTo));
        v.append(optional_value(r.auTo));
    }
    return v;
}

// Ranges 5, 6 and 9 are never filled here. For line A.1.1. the first span {70, 89} lands in range
// 1, and the character 2 spans {1, 39} and {60, 69} land in ranges 7 and 8.
CashFlowLine zapis_vetu(int line, int strana, const QString& mark, int type1, int type2, const QString& t1,
                        const QString& t2, const std::array<AccountSpan, 4>& character1,
                        const std::array<AccountSpan, 2>& character2) {
    CashFlowLine row;
    row.strana = strana;
    row.oznaceni =
        QStringLiteral("%1").arg(line, 2, 10, QChar(u'0')) + QString(7, u' ') + fixed_width(mark, 10);
    row.typ_vypoctu_1 = type1;
    row.typ_vypoctu_2 = type2;
    // Both texts are cut to 70, the width of the t1 and t2 fields in the layout.
    row.t1 = cut_to(t1, 70);
    row.t2 = cut_to(t2, 70);
    for (std::size_t i = 0; i < character1.size(); ++i)
        row.ranges[i] = range_of(character1[i]);
    // The constant counts ranges from 1 and the array from 0, so i = 0 gives index 7 - 1 + 0 = 6,
    // which is range 7.
    for (std::size_t i = 0; i < character2.size(); ++i)
        row.ranges[cash_flow_first_range_of_character_2 - 1 + i] = range_of(character2[i]);
    return row;
}

std::vector<CashFlowLine> cash_flow_lines() {
    std::vector<CashFlowLine> rows;
    int line = 0;
    for (const CashFlowLineDef& s : lines)
        rows.push_back(zapis_vetu(++line, s.strana, QString::fromUtf8(s.mark), s.type1, s.type2,
                                  QString::fromUtf8(s.t1), QString::fromUtf8(s.t2), s.character1,
                                  s.character2));
    return rows;
}

TableLayout cash_flow_layout() {
    TableLayout t;
    t.fileName = QStringLiteral("Cash_Flo.db");
    t.fields = {{"Pocitadlo", FieldKind::AutoInc, 0},
                {"strana", FieldKind::SmallInt, 0},
                {"oznaceni", FieldKind::Text, 19},
                {"typ_vypoctu_1", FieldKind::SmallInt, 0},
                {"typ_vypoctu_2", FieldKind::SmallInt, 0},
                {"t1", FieldKind::Text, 70},
                {"t2", FieldKind::Text, 70}};
    // Makes 36 fields, su11 to su94, with the range number first: su73 is the synthetic "to"
    // account of range 7. With the seven fields above the table has 43, one more than values()
    // gives, since Pocitadlo is an auto-increment field.
    for (int k = 1; k <= cash_flow_range_count; ++k)
        for (int j = 1; j <= 4; ++j)
            t.fields.append({QStringLiteral("su%1%2").arg(k).arg(j), FieldKind::SmallInt, 0});
    return t;
}

QString cash_flow_type_text(int code) {
    // The ledger reads the definition and names its types; an unknown code has no text here.
    const QString words = ledger::cash_flow_type_words(code);
    // The match is on the ledger's exact wording for an unknown code; were that changed, the new
    // wording would come through as text.
    return words == QLatin1String("???") ? QString() : words;
}

QString cash_flow_exists_question() {
    return QStringLiteral("Soubor \"CASH_FLO.DB\" již existuje.\r\n\r\nMůže se tento soubor přemazat?\r\n");
}

} // namespace morvel::service
