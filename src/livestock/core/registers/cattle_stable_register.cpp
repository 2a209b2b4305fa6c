#include "livestock/core/registers/cattle_stable_register.h"

#include "livestock/core/registers/cattle_register.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "platform/store/record.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace morvel::livestock {

namespace {

const QString presets_section = QStringLiteral("Prednastavene_hodnoty");

QString presets_path(const QString& folder) { return QDir(folder).filePath(livestock_presets_file); }

QString number_text(double x) { return std::fabs(x) <= 0.001 ? QString() : register_digits(x, 0); }

} // namespace

CattleStablePresets CattleStablePresets::load(const QString& folder) {
    const QString path = presets_path(folder);
    CattleStablePresets p;
    p.heifer_codes = read_ini_value(path, presets_section, QStringLiteral("PohlaviJalovice"), QString());
    p.bull_codes = read_ini_value(path, presets_section, QStringLiteral("PohlaviByk"), QString());
    p.birth_movements = read_ini_value(path, presets_section, QStringLiteral("Prichovky"), QString());
    bool ok = false;
    const int stable = read_ini_value(path, presets_section, QStringLiteral("CisloStaje"), QString()).toInt(&ok);
    p.stable = ok ? stable : -1;
    return p;
}

void CattleStablePresets::save(const QString& folder) const {
    const QString path = presets_path(folder);
    write_ini_value(path, presets_section, QStringLiteral("PohlaviJalovice"), heifer_codes);
    write_ini_value(path, presets_section, QStringLiteral("PohlaviByk"), bull_codes);
    write_ini_value(path, presets_section, QStringLiteral("CisloStaje"), QString::number(stable));
    write_ini_value(path, presets_section, QStringLiteral("Prichovky"), birth_movements);
}

QString animal_sex(const QString& number_text, const QString& heifer_codes, const QString& bull_codes) {
    const QString tail = number_text.right(3);
    if (tail.isEmpty()) return QStringLiteral("-");
    if (bull_codes.contains(tail)) return QStringLiteral("B");
    if (heifer_codes.contains(tail)) return QStringLiteral("J");
    return QStringLiteral("-");
}

report::DataSources cattle_stable_register_sources(store::Database& db, const CattleStableRequest& q,
                                                   const QString& firm_line) {
    // Stables and partners by their register number's text.
    QHash<QString, QString> names;
    for (const auto& [table, number] : {std::pair{stables_table, QStringLiteral("Cislo_UE")},
                                        std::pair{partners_table, QStringLiteral("Dod_odb")}}) {
        store::Query n = db.query(QStringLiteral("SELECT %1, Nazev FROM %2").arg(number, table));
        while (n.next()) {
            const store::Record r = n.record();
            const QString key = register_digits(r.number(number), 0);
            if (!names.contains(key)) names.insert(key, r.text(QStringLiteral("Nazev")).trimmed());
        }
    }
    const auto name_of = [&names](double x) -> QString {
        if (std::fabs(x) <= 0.001) return {};
        const auto found = names.find(register_digits(x, 0));
        if (found == names.end()) return QStringLiteral("---");
        return found->isEmpty() ? QStringLiteral("nenalezeno") : *found;
    };
    QList<int> births;
    for (const QString& m : q.birth_movements.split(QLatin1Char(','), Qt::SkipEmptyParts)) births << m.trimmed().toInt();

    QString removal;
    if (q.records == StableRecordChoice::Held) removal = QStringLiteral(" AND Datum_vyrazeni IS NULL");
    if (q.records == StableRecordChoice::Removed) removal = QStringLiteral(" AND Datum_vyrazeni IS NOT NULL");
    store::Query rows = db.query(QStringLiteral("SELECT * FROM %1 WHERE Staj = ? AND Kategorie >= ? AND Kategorie <= ?%2 "
                                                "ORDER BY Pocitadlo")
                                     .arg(item_records_table, removal),
                                 {q.stable, q.category_from, q.category_to});
    struct Row {
        QVariantList values;
        QString sort_key;
    };
    QList<Row> out;
    while (rows.next()) {
        const store::Record r = rows.record();
        const QString number = register_digits(r.number(QStringLiteral("Inv_cislo")), 0);
        const QString ident = register_digits(r.number(QStringLiteral("Inv_cislo")), 12);
        const QDate entered = r.date(QStringLiteral("Datum_zarazeni")).date();
        const QDate born = r.date(QStringLiteral("Datum_narozeni")).date();
        const double from = r.number(QStringLiteral("odkud")), to = r.number(QStringLiteral("kam"));
        const QString from_text = number_text(from), to_text = number_text(to);
        const auto country = [&r](const char* field) {
            const QString c = r.text(QString::fromLatin1(field)).trimmed();
            return c.isEmpty() ? QStringLiteral("CZ") : c;
        };
        const bool own = born.isValid() && born == entered;
        QVariantList v{r.value(QStringLiteral("Pocitadlo")),
                       country("KodZemeOdkud"),
                       ident,
                       births.contains(r.integer(QStringLiteral("Pohyb_zar"))),
                       entered.isValid() ? QVariant(entered) : QVariant(),
                       born.isValid() ? QVariant(born) : QVariant(),
                       entered.isValid() ? QVariant(entered) : QVariant(),
                       born.isValid() ? QString() : from_text.left(std::max<int>(0, from_text.size() - 2)),
                       born.isValid() ? QString() : (from_text.isEmpty() ? QStringLiteral("--") : from_text.right(2)),
                       animal_sex(number, q.heifer_codes, q.bull_codes),
                       r.text(QStringLiteral("Plemeno")),
                       own ? QStringLiteral("vlastní chov") : name_of(from),
                       r.isNull(QStringLiteral("Datum_vyrazeni")) ? QVariant() : QVariant(r.date(QStringLiteral("Datum_vyrazeni")).date()),
                       to_text.left(std::max<int>(0, to_text.size() - 2)),
                       to_text.isEmpty() ? QStringLiteral("--") : to_text.right(2),
                       country("KodZemeKam"),
                       born.isValid() ? from_text : QString(),
                       name_of(to),
                       r.text(QStringLiteral("StatniRegOtce"))};
        const QString key = q.order == StableRegisterOrder::ByNumber
                                ? ident
                                : (entered.isValid() ? entered.toString(Qt::ISODate) : QString());
        out << Row{v, key};
    }
    // The rows came in Pocitadlo order; a stable sort keeps it within equal keys.
    std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.sort_key < b.sort_key; });
    auto data = std::make_shared<report::MemoryDataset>(
        QStringList{"Pocitadlo", "KodZemeOdkud", "IdentCislo", "JeNarozen", "Datum_zarazeni", "Datum_narozeni", "PoradiDatum",
                    "RegCisloOdkud", "StajOdkud", "Pohlavi", "Plemeno", "PoznOdkud", "Datum_vyrazeni", "RegCisloKam", "StajKam",
                    "KodZemeKam", "ZnamkaMatky", "PoznKam", "StatniRegOtce"});
    for (const Row& r : out) data->add_row(r.values);

    QString heading = QStringLiteral("nenalezena");
    store::Query s = db.query(QStringLiteral("SELECT Cislo_UE, Nazev FROM %1 WHERE Staj = ?").arg(stables_table), {q.stable});
    if (s.next()) {
        const store::Record r = s.record();
        heading = register_digits(r.number(QStringLiteral("Cislo_UE")), 0) + QStringLiteral(" - ") + r.text(QStringLiteral("Nazev"));
    }
    report::DataSources sources;
    sources.add(QStringLiteral("frxDBDataset1"), std::move(data));
    sources.set(QStringLiteral("tisknuto_pro_staj"), QStringLiteral("Tisknuto pro stáj: ") + heading);
    sources.set(QStringLiteral("nazev_firmy"), firm_line);
    return sources;
}

} // namespace morvel::livestock
