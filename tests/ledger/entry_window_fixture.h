#pragma once
#include "journal_entry_fixture.h"
#include "ledger/core/ledger_session.h"
#include "shared/widgets/grid_helpers/entry_grid.h"
#include "ledger/windows/journal_entry_window.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/program_frame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace morvel::test {

// The entry window over the fixture's firm, as the main window opens it.
struct EntryWindowFixture : EntryFixture {
    ledger::LedgerSession session;
    std::unique_ptr<ledger::JournalEntryWindow> window;

    EntryWindowFixture() {
        apply_czech_formats(); // the decimal comma of the programs
        session.firm = firm.firm();
        session.firmFolder = firm.firmFolder();
        session.ledgerFolder = firm.ledgerFolder();
        session.stockFolder = firm.moduleFolder(QStringLiteral("Zudodo"));
        session.invoicingFolder = firm.moduleFolder(QStringLiteral("Vuradur"));
        session.year = 2026;
        session.firmLabel = QStringLiteral("Firma  |  2026  |  FIRMA26");
        session.control = control;
        session.chartLines = chart;
        session.outputLines = outputs;
        session.calculationUnitLines = calc_units;
        session.db = std::make_unique<store::Database>(firm.ledgerFolder());
        window = std::make_unique<ledger::JournalEntryWindow>(session);
        window->prepare();
        show_active(window.get());
    }

    template <typename W> W* child(const char* name) {
        return window->findChild<W*>(QString::fromLatin1(name));
    }
    EntryGrid* grid() { return child<EntryGrid>("StringGrid1"); }
    QStringList memo() {
        const QString text = child<QPlainTextEdit>("scChyby")->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    bool writable() { return child<QPushButton>("btZapsat")->isEnabled(); }

    // Document 41 of March with one balanced line.
    void enter_document() {
        child<QLineEdit>("Edit1")->setText(QStringLiteral("41"));
        auto* period = child<QComboBox>("scUcetniObdobi");
        period->setCurrentIndex(3);
        emit period->activated(3);
        const QStringList cells{"100", "518", "", "5", "8", "211", "", "", "", "oprava"};
        for (int c = 0; c < cells.size(); ++c)
            grid()->setCell(1, c + 1, cells[c]);
        window->runChecks();
    }
};


} // namespace morvel::test
