#include "ledger/windows/vat/filing_window_parts.h"

#include "ledger/core/control/ledger_settings.h"
#include "ledger/core/filings/filing_period.h"
#include "ledger/core/filings/tax_filer.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/main_window/ledger_messages.h"
#include "platform/file_error.h"
#include "shared/core/action_error.h"
#include "shared/core/module_state.h"

#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace morvel::ledger {

QComboBox* filing_period_list(QWidget* owner) {
    auto* list = new QComboBox(owner);
    list->setObjectName(QStringLiteral("scObdobi"));
    list->setAccessibleName(QStringLiteral("Období"));
    list->addItems(filing_period_captions());
    return list;
}

QPushButton* filing_button(QWidget* owner, const char* name, const QString& text) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void add_preview_key(QDialog* window, const std::function<void()>& preview) {
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), window);
    QObject::connect(key, &QShortcut::activated, window, preview);
}

TaxFiler current_tax_filer(LedgerSession& session) {
    const LedgerSettings settings = LedgerSettings::load(session.ledgerFolder + QLatin1Char('/') + ledger_settings_file_name);
    TaxFiler filer = tax_filer(settings, read_firm_setup(session.database()));
    check_tax_filer(filer);
    return filer;
}

void write_filing(const QString& file_name, const std::function<EpoDocument()>& make) {
    try {
        const QString path = module_state().outputs_folder + QLatin1Char('/') + file_name;
        write_epo_file(path, make());
        inform(epo_file_written_text(path));
    } catch (const ActionError& refusal) {
        report_error(refusal.message());
    } catch (const FileError& failure) {
        report_error(failure.message());
    } catch (const std::exception& failure) {  // the journal could not be read
        report_error(QString::fromUtf8(failure.what()));
    }
}

} // namespace morvel::ledger
