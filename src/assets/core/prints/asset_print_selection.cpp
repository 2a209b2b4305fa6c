#include "assets/core/prints/asset_print_selection.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"

#include <algorithm>
#include <cmath>

namespace morvel::assets {

namespace {

struct RangeField {
    const char* label;   // in the restriction text
    const char* field;   // the window's label, for a bound that is no number
    double low, high;    // the bounds of a blank end
    bool whole;
};

const RangeField range_fields[asset_range_count] = {
    {"SKP ", "2. SKP", 0, 0, false},
    {"účet.skup. ", "3. Účetní skupina", 0, 99, true},
    {"odpis.skup. ", "4. Odpisová skupina", 0, 99, true},
    {"střed. ", "5. Středisko", 0, 99, true},
    {"výkon ", "6. Výkon", 0, 999, true},
    {"místnost ", "7. Místnost", 0, 999999, true},
    {"stroj ", "8. Stroj", 0, 999999, true},
    {"proc.odpisů ", "9. % účetních odpisů", 0, 100, false},
    {"měs.odpis ", "10. Měsíční odpis", -99999999, 99999999999.99, false},
    {"vstup.cena ", "11. Vstupní cena účetní", 0, 99999999999.99, false},
    {"oprávky ", "12. Oprávky účetní", 0, 99999999999.99, false},
    {"zůst.hodnota ", "13. Zůstatková hodnota", 0, 99999999999.99, false},
    {"rok zař. ", "14. Rok zařazení", 0, 9999, true},
    {"maj. účet SU ", "Majetkový účet SU", 0, 9999, true},
    {"maj. účet AU ", "Majetkový účet AU", 0, 9999, true},
};

const QString skp_high = QStringLiteral("__________");

struct RowCode {
    const char* sortText;
    const char* sumCaption;
    const char* column;
};

const RowCode row_codes[14] = {
    {"inventární číslo  -  ", "Součet za inventární číslo:", "invent.číslo"},
    {"SKP  -  ", "Součet za SKP:", "S K P"},
    {"účetní skupina  -  ", "Součet za účetní skupinu:", "účetní skup."},
    {"odpisová skupina  -  ", "Součet za odpisovou skupinu:", "odpis. skup."},
    {"středisko  -  ", "Součet za středisko:", "středisko"},
    {"výkon  -  ", "Součet za výkon:", "výkon"},
    {"místnost  -  ", "Součet za místnost:", "místnost"},
    {"stroj  -  ", "Součet za stroj:", "stroj"},
    {"% účet. odpisů  -  ", "Součet za procento účet. odpisů:", "% úč.odpisů"},
    {"měsíční odpis  -  ", "Součet za měsíční odpis:", "měs.odpis"},
    {"vstupní cena  -  ", "Součet za vstupní cenu:", "vstupní cena"},
    {"oprávky  -  ", "Součet za oprávky:", "oprávky"},
    {"zůstatková hodnota  -  ", "Součet za zůstatkovou hodnotu:", "zůst.hodnota"},
    {"rok zařazení  -  ", "Součet za rok_zařazení:", "rok zařazení"},
};

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// The range bounds as the pass compares them, read once for a print.
struct Bounds {
    QString skpLow, skpHigh;
    std::array<double, asset_range_count> low{}, high{};
};

double bound(const QString& typed, const RangeField& range, double blank_value) {
    if (blank(typed)) return blank_value;
    bool ok = false;
    const QString text = typed.trimmed();
    const double value = range.whole ? double(text.toLongLong(&ok)) : QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        throw ActionError(QStringLiteral("Pole „%1“ neobsahuje číslo: „%2“.").arg(QString::fromUtf8(range.field), text));
    return value;
}

Bounds bounds_of(const AssetPrintFilter& f) {
    Bounds b;
    const AssetPrintFilter::Range& skp = f.range(AssetRange::Skp);
    b.skpLow = blank(skp.from) ? QString() : skp.from;
    b.skpHigh = blank(skp.to) ? skp_high : skp.to;
    for (int i = 1; i < asset_range_count; ++i) {
        b.low[size_t(i)] = bound(f.ranges[size_t(i)].from, range_fields[i], range_fields[i].low);
        b.high[size_t(i)] = bound(f.ranges[size_t(i)].to, range_fields[i], range_fields[i].high);
    }
    return b;
}

// A value within its range, a bound itself counting within 0.001.
bool within(double value, double low, double high) {
    return std::fabs(value - high) < 0.001 || std::fabs(value - low) < 0.001 || (low < value && value < high);
}

double range_value(const AssetAtMonth& a, AssetRange r) {
    switch (r) {
    case AssetRange::AccountingGroup: return a.whole("Ucetni_skupina");
    case AssetRange::DepreciationGroup: return a.whole("Odpisova_skupina");
    case AssetRange::Centre: return a.whole("Stredisko");
    case AssetRange::Output: return a.whole("Vykon");
    case AssetRange::Room: return a.whole("Mistnost");
    case AssetRange::Machine: return a.whole("Stroj");
    case AssetRange::Rate: return a.number("Ucetni_procento");
    case AssetRange::MonthDepreciation: return a.monthDepreciation;
    case AssetRange::Price: return a.price;
    case AssetRange::Accumulated: return a.accumulated;
    case AssetRange::NetValue: return a.net;
    case AssetRange::PlacedYear: return a.whole("Rok_zarazeni");
    case AssetRange::AccountSu: return a.whole("maj_ucet_su");
    case AssetRange::AccountAu: return a.whole("maj_ucet_au");
    case AssetRange::Skp: break;
    }
    return 0;
}

bool passes(const AssetPrintFilter& f, const Bounds& b, const AssetAtMonth& a, int year) {
    double year_depreciation = 0;
    for (int m = 1; m <= 12; ++m) year_depreciation += a.row.number(QStringLiteral("odpis%1").arg(m));
    if (f.depreciated == DepreciatedInYear::Depreciated && year_depreciation == 0) return false;
    if (f.depreciated == DepreciatedInYear::NotDepreciated && year_depreciation > 0) return false;
    if (a.whole("Rok_zarazeni") == year && a.whole("Mesic_zarazeni") > f.month) return false;
    const int disposed = a.whole("Mesic_vyrazeni");
    if (disposed != 0 && disposed <= f.month) return false;
    const double left = std::fabs(a.price - a.accumulated);
    if (f.writtenOff == WrittenOff::NotWrittenOff && left < 0.001) return false;
    if (f.writtenOff == WrittenOff::WrittenOff && left > 0.001) return false;
    if (!blank(f.number) && !a.text("Inv_cislo").contains(f.number.trimmed())) return false;
    const QString skp = a.text("Skp");
    if (skp < b.skpLow || skp > b.skpHigh) return false;
    for (int i = 1; i < asset_range_count; ++i) {
        const double value = range_value(a, AssetRange(i));
        const bool ok = range_fields[i].whole ? value >= b.low[size_t(i)] && value <= b.high[size_t(i)]
                                             : within(value, b.low[size_t(i)], b.high[size_t(i)]);
        if (!ok) return false;
    }
    return true;
}

QString bound_text(double value, bool whole) { return whole ? QString::number(qint64(value)) : general_number(value); }

// The group key of a code for an asset, as the subtotals compare it.
QString group_key(const AssetAtMonth& a, int code) {
    switch (code) {
    case 1: return a.text("Inv_cislo");
    case 2: return a.text("Skp");
    case 3: return zero_pad(a.whole("Ucetni_skupina"), 2);
    case 4: return zero_pad(a.whole("Odpisova_skupina"), 2);
    case 5: return zero_pad(a.whole("Stredisko"), 2);
    case 6: return zero_pad(a.whole("Vykon"), 3);
    case 7: return zero_pad(a.whole("Mistnost"), 6);
    case 8: return zero_pad(a.whole("Stroj"), 6);
    case 9: return general_number(a.number("Ucetni_procento"));
    case 10: return general_number(a.monthDepreciation);
    case 11: return general_number(a.price);
    case 12: return general_number(a.accumulated);
    case 13: return general_number(a.net);
    case 14: return zero_pad(a.whole("Rok_zarazeni"), 4);
    default: return {};
    }
}

// -1, 0 or 1 by the code's column; texts without regard to case.
int compare_by(const AssetAtMonth& x, const AssetAtMonth& y, int code) {
    if (code == 1 || code == 2) {
        const char* column = code == 1 ? "Inv_cislo" : "Skp";
        return QString::compare(x.text(column), y.text(column), Qt::CaseInsensitive);
    }
    const auto value = [code](const AssetAtMonth& a) -> double {
        switch (code) {
        case 9: return a.number("Ucetni_procento");
        case 10: return a.monthDepreciation;
        case 11: return a.price;
        case 12: return a.accumulated;
        case 13: return a.net;
        default: return group_key(a, code).toDouble();
        }
    };
    const double a = value(x), b = value(y);
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

int asset_row_code(const QString& typed) {
    bool ok = false;
    const int code = typed.trimmed().toInt(&ok);
    return ok && code >= 1 && code <= 14 ? code : 0;
}

QString repeated_asset_sort_field(const AssetPrintFilter& f) {
    const std::pair<int, int> pairs[] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& [a, b] : pairs)
        if (!blank(f.sortBy[size_t(a)]) && f.sortBy[size_t(a)] == f.sortBy[size_t(b)])
            return QStringLiteral("V políčku %1 a %2 je zadaná stejná položka\r\npro třídění - nepřípustné.").arg(a + 1).arg(b + 1);
    return {};
}

QString general_number(double x) {
    QString text = QString::number(x, 'g', 15);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString asset_restriction_text(const AssetPrintFilter& f) {
    const Bounds b = bounds_of(f);
    QString text;
    if (!blank(f.number)) text += QStringLiteral("inv.č. obsahuje ") + f.number + QStringLiteral(",  ");
    for (int i = 0; i < asset_range_count; ++i) {
        const AssetPrintFilter::Range& r = f.ranges[size_t(i)];
        if (blank(r.from) && blank(r.to)) continue;
        const QString low = i == 0 ? b.skpLow : bound_text(b.low[size_t(i)], range_fields[i].whole);
        const QString high = i == 0 ? b.skpHigh : bound_text(b.high[size_t(i)], range_fields[i].whole);
        text += QString::fromUtf8(range_fields[i].label) + low + QStringLiteral(" až ") + high + QStringLiteral(",  ");
    }
    if (f.writtenOff == WrittenOff::NotWrittenOff) text += QStringLiteral("jen neodepsané   ");
    if (f.writtenOff == WrittenOff::WrittenOff) text += QStringLiteral("jen odepsané   ");
    if (f.depreciated == DepreciatedInYear::Depreciated) text += QStringLiteral("jen odepisované   ");
    if (f.depreciated == DepreciatedInYear::NotDepreciated) text += QStringLiteral("jen neodepisované   ");
    return text.isEmpty() ? QStringLiteral("BEZ  OMEZENÍ") : QStringLiteral("OMEZENÍ:  ") + text.chopped(3);
}

QString asset_sort_text(const AssetPrintFilter& f) {
    if (std::all_of(f.sortBy.begin(), f.sortBy.end(), blank)) return QStringLiteral("NETŘÍDĚNO");
    QString text = QStringLiteral("TŘÍDĚNO:  ");
    for (const QString& typed : f.sortBy) {
        const int code = asset_row_code(typed);
        text += code != 0 ? QString::fromUtf8(row_codes[code - 1].sortText) : QStringLiteral(" -");
    }
    return text.chopped(5);
}

QString asset_sum_text(const AssetPrintFilter& f) {
    if (std::all_of(f.sumBy.begin(), f.sumBy.end(), blank)) return QStringLiteral("BEZ  SOUČTŮ");
    QString text = QStringLiteral("SOUČTY  ZA:  ");
    for (const QString& typed : f.sumBy) {
        const int code = asset_row_code(typed);
        if (code == 9) text += QStringLiteral("procento účet.odpisů  -  ");
        else if (code != 0) text += QString::fromUtf8(row_codes[code - 1].sortText);
    }
    return text.chopped(5);
}

QString asset_sum_caption(int code) { return code >= 1 && code <= 14 ? QString::fromUtf8(row_codes[code - 1].sumCaption) : QString(); }

QString asset_sum_column(int code) { return code >= 1 && code <= 14 ? QString::fromUtf8(row_codes[code - 1].column) : QString(); }

AssetAtMonth asset_at_month(const store::Record& row, int month) {
    AssetAtMonth a;
    a.row = row;
    a.counter = row.integer(QStringLiteral("Pocitadlo"));
    month = std::clamp(month, 1, 12);
    for (int m = 1; m <= month; ++m) a.sinceYearStart += row.number(QStringLiteral("odpis%1").arg(m));
    a.accumulated = row.number(QStringLiteral("Opravky_ucetni_11")) + a.sinceYearStart;
    a.monthDepreciation = row.number(QStringLiteral("odpis%1").arg(month));
    a.price = row.number(QStringLiteral("vst%1").arg(month));
    a.net = a.price - a.accumulated;
    return a;
}

AssetSelection select_assets(store::Database& db, const AssetPrintFilter& f, int year,
                             const std::function<bool(int, int)>& progress) {
    const Bounds b = bounds_of(f);
    AssetSelection selection;
    const int total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Daz")).toInt();
    store::Query q = db.query(QStringLiteral("SELECT * FROM Daz ORDER BY Pocitadlo"));
    int read = 0;
    while (q.next()) {
        if (progress && !progress(read, total)) {
            selection.assets.clear();
            selection.interrupted = true;
            return selection;
        }
        ++read;
        AssetAtMonth a = asset_at_month(q.record(), f.month);
        if (!passes(f, b, a, year)) continue;
        for (int level = 0; level < 3; ++level) a.keys[size_t(level)] = group_key(a, asset_row_code(f.sumBy[size_t(level)])).left(15);
        selection.assets << a;
    }
    std::stable_sort(selection.assets.begin(), selection.assets.end(), [&f](const AssetAtMonth& x, const AssetAtMonth& y) {
        for (const QString& typed : f.sortBy) {
            const int code = asset_row_code(typed);
            if (code == 0) continue;
            const int c = compare_by(x, y, code);
            if (c != 0) return c < 0;
        }
        return x.counter < y.counter;
    });
    return selection;
}

} // namespace morvel::assets
