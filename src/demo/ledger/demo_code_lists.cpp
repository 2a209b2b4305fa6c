/*
 * Fills the ledger's lists of cost centres and outputs from two constant tables and answers which
 * centre an output's work belongs to. Both lists are written in one transaction, and a number
 * already present is skipped, so a repeated call adds just what is missing. The output rows take
 * their permitted centres from the centre table, so a centre added there reaches newly inserted
 * outputs too.
 */
#include "demo/ledger/demo_code_lists.h"

#include "platform/store/database.h"

#include <QVariantHash>

namespace morvel::demo {

namespace {

const struct {
    int number;
    const char* text;
} kCentres[] = {{0, "Správa"}, {1, "Rostlinná výroba"}, {2, "Brambory"}, {demo_cattle_centre, "Chov skotu"},
                {demo_pig_centre, "Chov prasat"}};

const struct {
    int number;
    const char* text;
} kOutputs[] = {{100, "Prodej zboží a služeb"}, {101, "Pšenice ozimá"},    {102, "Ječmen jarní"},
                {103, "Brambory"},              {200, "Rostlinná výroba"}, {300, "Živočišná výroba"},
                {demo_cattle_output, "Chov skotu"}, {demo_milk_output, "Mléko kravské"},
                {demo_pig_output, "Chov prasat"}, {520, "Pšenice ozimá - příští rok"}, {900, "Správní režie"},
                {961, "Režie rostlinné výroby"}};

// The query must be a count with one placeholder, which takes the number.
bool listed(store::Database& db, const QString& sql, int number) {
    return db.scalar(sql, {number}).toInt() > 0;
}

} // namespace

QList<int> demo_cost_centres() {
    QList<int> centres;
    for (const auto& c : kCentres) centres << c.number;
    return centres;
}

int demo_work_centre(int output) {
    // Tested first, because 320 / 100 is also 3 and would give the cattle centre. By the division
    // 310 and 311 go to the cattle, 520 to centre 1.
    if (output == demo_pig_output) return demo_pig_centre;
    return output / 100 == 3 ? demo_cattle_centre : 1;
}

void add_demo_code_lists(store::Database& ledger) {
    ledger.transaction([&] {
        for (const auto& c : kCentres)
            if (!listed(ledger, QStringLiteral("SELECT COUNT(*) FROM Stredisk WHERE Stred = ?"), c.number))
                ledger.insert(QStringLiteral("Stredisk"), {{QStringLiteral("Stred"), c.number},
                                                           {QStringLiteral("Text"), QString::fromUtf8(c.text)}});
        for (const auto& o : kOutputs) {
            if (listed(ledger, QStringLiteral("SELECT COUNT(*) FROM Vykony WHERE Vykon = ?"), o.number)) continue;
            QVariantHash row{{QStringLiteral("Vykon"), o.number}, {QStringLiteral("Text"), QString::fromUtf8(o.text)},
                             {QStringLiteral("Stod"), -1}, {QStringLiteral("Stdo"), -1}};
            const QList<int> centres = demo_cost_centres();
            // Five centres fill St1 to St5, and St6 to St10 get -1. Zero could not mark a free
            // column, since it is the administration's number. An eleventh centre would be dropped
            // here.
            for (int i = 1; i <= 10; ++i)
                row.insert(QStringLiteral("St%1").arg(i), i <= centres.size() ? centres[i - 1] : -1);
            ledger.insert(QStringLiteral("Vykony"), row);
        }
    }, {QStringLiteral("Stredisk"), QStringLiteral("Vykony")});
}

} // namespace morvel::demo
