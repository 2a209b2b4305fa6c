#pragma once
#include "ledger/core/ledger_session.h"
#include "support/firm_fixture.h"
#include "support/checkout_paths.h"
#include "support/test_scope.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace morvel::test {

// A ledger session on a fixture firm whose templates folder holds the suite's templates.
struct CodeListFirm {
    TempFolder temp;
    FirmFixture firm = make_ledger_firm(temp);
    ledger::LedgerSession session;

    CodeListFirm() {
        firm.makeCurrent();
        session.firm = firm.firm();
        session.firmFolder = firm.firmFolder();
        session.ledgerFolder = firm.ledgerFolder();
        session.year = firm.year();
        session.db = std::make_unique<store::Database>(firm.ledgerFolder());
        const QDir shipped(morvel::test::shipped_data(QStringLiteral("sablony")));
        for (const QString& f : shipped.entryList({QStringLiteral("uc_*.mrt")}, QDir::Files))
            QFile::copy(shipped.filePath(f), firm.templatesFolder() + QLatin1Char('/') + f);
    }
    store::Database& db() { return session.database(); }
};

// Runs `act` on the modal window of that object name as soon as it shows (within 5 s).
inline void when_modal(const QString& name, std::function<void(QWidget*)> act) {
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [name, act, poll](int tries_left) {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->objectName() == name && w->isVisible()) {
            act(w);
            return;
        }
        if (tries_left > 0) QTimer::singleShot(10, morvel::test::test_scope(), [poll, tries_left] { (*poll)(tries_left - 1); });
    };
    QTimer::singleShot(0, morvel::test::test_scope(), [poll] { (*poll)(500); });
}

} // namespace morvel::test
