#include "demo/ledger/demo_code_lists.h"

#include "platform/store/database.h"

#include <QVariantHash>

namespace morvel::demo {

namespace {

const char* const kCentres[] = {"Správa", "Rostlinná výroba", "Brambory"};

const struct {
    int number;
    const char* text;
} kOutputs[] = {{100, "Prodej zboží a služeb"}, {101, "Pšenice ozimá"},    {102, "Ječmen jarní"},
                {103, "Brambory"},              {200, "Rostlinná výroba"}, {300, "Živočišná výroba"},
                {520, "Pšenice ozimá - příští rok"}, {900, "Správní režie"}, {961, "Režie rostlinné výroby"}};

bool listed(store::Database& db, const QString& sql, int number) {
    return db.scalar(sql, {number}).toInt() > 0;
}

} // namespace

QList<int> demo_cost_centres() {
    return {0, 1, 2};
}

void add_demo_code_lists(store::Database& ledger) {
    ledger.transaction([&] {
        for (const int centre : demo_cost_centres())
            if (!listed(ledger, QStringLiteral("SELECT COUNT(*) FROM Stredisk WHERE Stred = ?"), centre))
                ledger.insert(QStringLiteral("Stredisk"), {{QStringLiteral("Stred"), centre},
                                                           {QStringLiteral("Text"), QString::fromUtf8(kCentres[centre])}});
        for (const auto& o : kOutputs) {
            if (listed(ledger, QStringLiteral("SELECT COUNT(*) FROM Vykony WHERE Vykon = ?"), o.number)) continue;
            QVariantHash row{{QStringLiteral("Vykon"), o.number}, {QStringLiteral("Text"), QString::fromUtf8(o.text)},
                             {QStringLiteral("Stod"), -1}, {QStringLiteral("Stdo"), -1}};
            const QList<int> centres = demo_cost_centres();
            for (int i = 1; i <= 10; ++i)
                row.insert(QStringLiteral("St%1").arg(i), i <= centres.size() ? centres[i - 1] : -1);
            ledger.insert(QStringLiteral("Vykony"), row);
        }
    }, {QStringLiteral("Stredisk"), QStringLiteral("Vykony")});
}

} // namespace morvel::demo
